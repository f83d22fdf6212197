#pragma once

#include "engine/core/ref.h"

#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

/// The part of an event that does not depend on its arguments.
class EventBase {
    // Counts the handler records that exist, so that a run can tell whether they pile up.
    class Tally {
    public:
        Tally() noexcept { ++_live; }
        Tally(const Tally&) noexcept { ++_live; }
        Tally& operator=(const Tally&) noexcept = default;
        ~Tally() { --_live; }
        static int Live() { return _live.load(std::memory_order_relaxed); }

    private:
        static inline std::atomic<int> _live = 0;
    };

public:
    struct Handler {
        using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

        ObjectHandle Owner;  ///< Unset for a plain object.
        void* Target = nullptr;
        MethodBytes Method{};
        std::shared_ptr<void> Callable;
        void (*Invoke)() = nullptr;  ///< The event casts it back to its own signature.
        bool IsWired = false;        ///< Comes from scene data, and so is copied with the object.
        [[no_unique_address]] Tally Counted;
    };

    /// The handlers held by all events, with those of destroyed owners that no change has swept out yet.
    static int LiveHandlerCount() { return Tally::Live(); }

    EventBase() = default;
    // A copy of a record starts with no handlers of its own, and assigning one keeps the handlers of the target.
    EventBase(const EventBase&) {}
    EventBase& operator=(const EventBase&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    EventBase(EventBase&&) = default;
    EventBase& operator=(EventBase&&) = default;

    /// Counts the handlers whose owners live.
    int HandlerCount() const;
    bool HasHandlers() const { return HandlerCount() > 0; }
    /// Removes every handler that `owner` has added, callables included.
    void RemoveAll(const Object& owner);
    void Clear() { _handlers.reset(); }

protected:
    friend struct EventWiring;
    using HandlerList = std::vector<Handler>;

    void AddHandler(Handler handler);
    void RemoveHandler(const Handler& handler);

    // A raise shares the list, and a change during a raise replaces it: that is the raise's snapshot.
    std::shared_ptr<HandlerList> _handlers;

private:
    HandlerList& Editable();
};

/// Calls its handlers in the order added. A handler takes all of the event's arguments, or none.
///
/// A raise walks a snapshot and may nest: a handler removed meanwhile is still called, and one whose owner is destroyed
/// is skipped. An owner that is not an Object must remove its handlers, and outlast any raise in progress.
template <class... Args>
class Event : public EventBase {
public:
    template <class T, class Signature, class Class>
    void Add(T& object, Signature Class::*method)
    {
        AddHandler(Bind(object, method));
    }

    /// Removes the last registration of this object and method, if there is one.
    template <class T, class Signature, class Class>
    void Remove(T& object, Signature Class::*method)
    {
        RemoveHandler(Bind(object, method));
    }

    /// The callable ends with its owner, so it may capture the owner's `this`.
    template <class Callable>
    requires(!std::is_member_pointer_v<Callable>) void Add(const Object& owner, Callable callable)
    {
        Invoker invoke = [](const Handler& handler, Args... args) {
            Callable& call = *static_cast<Callable*>(handler.Callable.get());
            if constexpr (std::is_invocable_v<Callable&, Args&...>)
                call(args...);
            else
                call();
        };
        AddHandler({.Owner = ObjectHandle(&owner),
                    .Callable = std::make_shared<Callable>(std::move(callable)),
                    .Invoke = reinterpret_cast<void (*)()>(invoke)});
    }

    void Raise(Args... args) const
    {
        RaiseThrough([](auto&& call) { call(); }, args...);
    }

    /// Raises with each handler's call handed to `wrapper`, which may for example catch its errors.
    template <class Wrapper>
    void RaiseThrough(Wrapper&& wrapper, Args... args) const
    {
        if (!_handlers)
            return;
        const std::shared_ptr<const HandlerList> snapshot = _handlers;
        for (const Handler& handler : *snapshot) {
            if (!handler.Owner.IsDestroyed())
                wrapper([&] { reinterpret_cast<Invoker>(handler.Invoke)(handler, args...); });
        }
    }

private:
    using Invoker = void (*)(const Handler&, Args...);

    template <class T, class Signature, class Class>
    static Handler Bind(T& object, Signature Class::*method)
    {
        using Method = Signature Class::*;
        static_assert(sizeof(Method) <= sizeof(Handler::MethodBytes));

        Invoker invoke = [](const Handler& handler, [[maybe_unused]] Args... args) {
            Method bound;
            std::memcpy(&bound, handler.Method.data(), sizeof bound);
            Class* target = static_cast<Class*>(handler.Target);
            if constexpr (std::is_invocable_v<Method, Class*, Args&...>)
                (target->*bound)(args...);
            else
                (target->*bound)();
        };

        Handler handler{.Target = static_cast<Class*>(&object), .Invoke = reinterpret_cast<void (*)()>(invoke)};
        if constexpr (std::is_base_of_v<Object, T>)
            handler.Owner = ObjectHandle(&object);
        std::memcpy(handler.Method.data(), &method, sizeof method);
        return handler;
    }
};

}  // namespace engine
