/*
 * Drives coroutine frames from one wait to the next. An awaited routine lives in its caller's
 * promise, and Step advances that one first, returning to the outer body only when it has ended,
 * so a nested chain acts as a single routine. The handle methods and free functions pass their
 * work to the engine's scheduler.
 */
#include "engine/routines/routine.h"

#include "engine/core/per_engine.h"
#include "engine/routines/post.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/component.h"

namespace engine {

bool RoutineHandle::IsRunning() const
{
    return _serial != 0 && PerEngine<Scheduler>().IsRunning(*this);
}

void RoutineHandle::Stop() const
{
    if (_serial != 0)
        PerEngine<Scheduler>().Stop(*this);
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    // The new frame is in place before the old one is destroyed on return, and moving a routine
    // onto itself leaves it intact.
    const Routine old(std::exchange(_frame, std::exchange(other._frame, nullptr)));
    return *this;
}

Routine::~Routine()
{
    if (_frame)
        _frame.destroy();
}

bool Routine::Step()
{
    if (IsDone())
        return false;

    promise_type& promise = _frame.promise();
    try {
        if (promise.Inner.Step())
            return true;
    } catch (...) {
        *this = {};
        // A failure in a later step of the inner routine ends the outer one too, without passing
        // through its body.
        throw;
    }
    promise.Inner = {};

    _frame.resume();
    // The promise caught the exception inside the coroutine, so it is thrown again here to reach
    // whoever stepped it.
    if (promise.Failure)
        std::rethrow_exception(std::exchange(promise.Failure, nullptr));
    return !_frame.done();
}

Wait Routine::CurrentWait() const
{
    if (IsDone())
        return {};
    const promise_type& promise = _frame.promise();
    return promise.Inner.IsDone() ? promise.Current : promise.Inner.CurrentWait();
}

bool Routine::IsDone() const
{
    return !_frame || _frame.done();
}

Routine::promise_type::Pause Routine::promise_type::await_transform(Wait wait)
{
    Current = wait;
    return {false};
}

Routine::promise_type::Pause Routine::promise_type::await_transform(Routine&& inner)
{
    Inner = std::move(inner);
    // The inner routine's first step runs at once. If it ends there, the outer body goes on
    // without pausing; if it throws, the outer body can catch it.
    return {!Inner.Step()};
}

void Post(const Object& owner, std::function<void()> call)
{
    PerEngine<Scheduler>().Post(owner, std::move(call));
}

namespace Routines {

RoutineHandle Start(Routine routine, Segment segment)
{
    return PerEngine<Scheduler>().Start(std::move(routine), segment, nullptr, nullptr);
}

RoutineHandle Start(Routine routine, const SceneObject& object, Segment segment)
{
    return PerEngine<Scheduler>().Start(std::move(routine), segment, &object, nullptr);
}

RoutineHandle Start(Routine routine, const Component& owner, Segment segment)
{
    return PerEngine<Scheduler>().Start(std::move(routine), segment, &owner.GetObject(), &owner);
}

void StopAll(const Component& owner)
{
    PerEngine<Scheduler>().StopAll(&owner);
}
float Delta()
{
    return PerEngine<Scheduler>().Delta();
}
int RunningCount()
{
    return PerEngine<Scheduler>().RunningCount();
}

}  // namespace Routines
}  // namespace engine
