#pragma once

#include "engine/core/error.h"
#include "engine/core/event.h"

#include <optional>
#include <variant>

namespace engine {

/// An answer that comes later, or has come already. Copies share it. Poll it, or give it a continuation.
template <class T = std::monostate>
class Async {
public:
    static Async Done(T result = {})
    {
        Async answer;
        answer.Resolve(std::move(result));
        return answer;
    }

    bool IsDone() const { return _shared->Result.has_value(); }

    const T& Result() const
    {
        if (!IsDone())
            Fail("The result of an asynchronous call was read before it was done");
        return *_shared->Result;
    }

    /// Gives the answer and runs the continuations. Only the first answer counts.
    void Resolve(T result = {}) const
    {
        if (IsDone())
            return;
        const std::shared_ptr<Shared> shared = _shared;
        const T& answer = shared->Result.emplace(std::move(result));
        const Event<const T&> continuations = std::move(shared->Continuations);
        continuations.Raise(answer);
    }

    /// Runs `continuation` (with the result, or with nothing) once done, which may be now, unless `owner` has died.
    template <class Continuation>
    void Then(const Object& owner, Continuation continuation) const
    {
        Event<const T&> now;
        (IsDone() ? now : _shared->Continuations).Add(owner, std::move(continuation));
        if (IsDone())
            now.Raise(Result());
    }

private:
    struct Shared {
        std::optional<T> Result;
        Event<const T&> Continuations;
    };

    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
};

}  // namespace engine
