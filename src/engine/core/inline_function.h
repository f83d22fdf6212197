#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 64>
class InlineFunction;

/// A callable that is kept in place when it fits in `Capacity` bytes, and on the heap otherwise; in every other way a
/// `std::function`. The library's function allocates for any capture that is not trivially copyable or that passes
/// two pointers, which a tween's callbacks nearly always do.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    // The constraint leaves copies and moves to their own constructors.
    // NOLINTBEGIN(bugprone-forwarding-reference-overload)
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) InlineFunction(F&& function)
    // NOLINTEND(bugprone-forwarding-reference-overload)
    {
        using Stored = std::decay_t<F>;
        // As with std::function, a null pointer or an empty function makes an empty one.
        if constexpr (std::is_constructible_v<bool, const Stored&>) {
            if (!static_cast<bool>(function))
                return;
        }
        if constexpr (FitsInPlace<Stored>) {
            ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(function));
            _operations = &InPlace<Stored>::Table;
        } else {
            *reinterpret_cast<Stored**>(_storage) = new Stored(std::forward<F>(function));
            _operations = &OnHeap<Stored>::Table;
        }
    }

    InlineFunction(const InlineFunction& other) : _operations(other._operations)
    {
        if (_operations)
            _operations->Copy(_storage, other._storage);
    }

    // Not noexcept: the maths types' constructors do not say that they cannot throw, and they are kept in place.
    InlineFunction(InlineFunction&& other) { Take(other); }

    InlineFunction& operator=(const InlineFunction& other)
    {
        if (this != &other)
            *this = InlineFunction(other);
        return *this;
    }

    InlineFunction& operator=(InlineFunction&& other)
    {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }

    InlineFunction& operator=(std::nullptr_t) noexcept
    {
        Reset();
        return *this;
    }

    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _operations != nullptr; }

    R operator()(Args... args) const
    {
        if (!_operations)
            throw std::bad_function_call();
        return _operations->Call(const_cast<std::byte*>(_storage), std::forward<Args>(args)...);
    }

private:
    struct Operations {
        R (*Call)(std::byte* storage, Args&&... args);
        void (*Copy)(std::byte* target, const std::byte* source);
        /// Leaves the source with nothing to destroy, or, if it throws, as it was.
        void (*Move)(std::byte* target, std::byte* source);
        void (*Destroy)(std::byte* storage) noexcept;
    };

    template <class F>
    static constexpr bool FitsInPlace = sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t);

    template <class F>
    struct InPlace {
        static F& Get(std::byte* storage) { return *std::launder(reinterpret_cast<F*>(storage)); }

        static constexpr Operations Table{
            [](std::byte* storage, Args&&... args) -> R {
                return std::invoke(Get(storage), std::forward<Args>(args)...);
            },
            [](std::byte* target, const std::byte* source) {
                ::new (static_cast<void*>(target)) F(Get(const_cast<std::byte*>(source)));
            },
            [](std::byte* target, std::byte* source) {
                ::new (static_cast<void*>(target)) F(std::move(Get(source)));
                Get(source).~F();
            },
            [](std::byte* storage) noexcept { Get(storage).~F(); },
        };
    };

    template <class F>
    struct OnHeap {
        static F*& Get(std::byte* storage) { return *reinterpret_cast<F**>(storage); }

        static constexpr Operations Table{
            [](std::byte* storage, Args&&... args) -> R {
                return std::invoke(*Get(storage), std::forward<Args>(args)...);
            },
            [](std::byte* target, const std::byte* source) {
                Get(target) = new F(*Get(const_cast<std::byte*>(source)));
            },
            [](std::byte* target, std::byte* source) { Get(target) = std::exchange(Get(source), nullptr); },
            [](std::byte* storage) noexcept { delete Get(storage); },
        };
    };

    void Take(InlineFunction& other)
    {
        if (other._operations) {
            other._operations->Move(_storage, other._storage);
            _operations = std::exchange(other._operations, nullptr);
        }
    }

    void Reset() noexcept
    {
        if (const Operations* operations = std::exchange(_operations, nullptr))
            operations->Destroy(_storage);
    }

    alignas(std::max_align_t) std::byte _storage[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
    const Operations* _operations = nullptr;
};

}  // namespace engine
