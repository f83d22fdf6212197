/*
 * Keeps started routines in reusable slots and steps them when their segment runs and their wait
 * is over. A handle pairs a slot with a serial that rises with each start, so an old handle stops
 * matching once its slot is freed or reused. Start and Run both advance a routine through Step,
 * which records its next wait or frees it. Posted calls wait in a queue of their own.
 */
#include "engine/routines/scheduler.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace engine {

bool Scheduler::Task::IsOver() const
{
    if (IsStopped || Owner.IsDestroyed())
        return true;
    // A bound object that is gone, or whose active period has changed since the start, ends the
    // routine. Unbound routines skip this test.
    return BoundTo.IsSet() && (!BoundTo || BoundTo->ActivePeriod() != ActivePeriod);
}

double Scheduler::Task::Clock() const
{
    return Where == Segment::RealTime ? Time::PreciseUnscaledNow() : Time::PreciseNow();
}

RoutineHandle Scheduler::Start(Routine routine, Segment segment, const SceneObject* object, const Object* owner)
{
    if (routine.IsDone() || (object && !object->IsActiveInHierarchy()))
        return {};

    if (_freeSlots.empty()) {
        _freeSlots.push_back(static_cast<std::uint32_t>(_tasks.size()));
        _tasks.emplace_back();
    }
    RoutineHandle handle;
    handle._slot = _freeSlots.back();
    handle._serial = ++_lastSerial;
    _freeSlots.pop_back();

    Task& task = _tasks[handle._slot];
    task = {.Body = std::move(routine),
            .Handle = handle,
            .Where = segment,
            .BoundTo = object,
            .ActivePeriod = object ? object->ActivePeriod() : 0,
            .Owner = ObjectHandle(owner),
            .StartFrame = Time::FrameCount()};
    // Listed before its first step, so routines which that step starts in the same segment come
    // after it. If the first step ends the routine, the returned handle is already stale.
    _segments[static_cast<int>(segment)].push_back(handle);
    Step(task);
    return handle;
}

bool Scheduler::IsRunning(RoutineHandle handle) const
{
    return IsCurrent(handle) && !_tasks[handle._slot].IsOver();
}

void Scheduler::Stop(RoutineHandle handle)
{
    if (!IsCurrent(handle))
        return;
    Task& task = _tasks[handle._slot];
    task.IsStopped = true;
    // A routine that stops itself is still executing in its frame, so Step frees it after control
    // comes back.
    if (!task.IsStepping)
        Free(task);
}

void Scheduler::StopAll(const Object* owner)
{
    // Goes by index because freeing a routine can run destructors that start others and add tasks.
    // Free slots have serial 0, which Stop ignores.
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        if (!owner || _tasks[i].Owner == owner)
            Stop(_tasks[i].Handle);
    }
}

int Scheduler::RunningCount() const
{
    return static_cast<int>(std::ranges::count_if(_tasks, [this](const Task& task) { return IsRunning(task.Handle); }));
}

float Scheduler::Delta() const
{
    if (_runningSegment == Segment::Slow)
        return _slowDelta;
    return _runningSegment == Segment::RealTime ? Time::UnscaledDelta() : Time::Delta();
}

void Scheduler::Run(Segment segment)
{
    if (segment == Segment::Slow && !BeginSlowPass())
        return;

    std::vector<RoutineHandle>& handles = _segments[static_cast<int>(segment)];
    _runningSegment = segment;
    // The count is fixed up front, so routines started during the pass are left for a later one.
    // Indexing stays valid even if the list reallocates.
    const std::size_t count = handles.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsCurrent(handles[i]))
            continue;
        Task& task = _tasks[handles[i]._slot];
        if (task.IsOver())
            Free(task);
        else if (IsDue(task))
            Log::Guarded([&] { Step(task); });
    }
    _runningSegment.reset();
    // Ended handles are removed only now, since erasing them in the loop would shift the ones
    // still to come.
    std::erase_if(handles, [this](RoutineHandle handle) { return !IsCurrent(handle); });
}

void Scheduler::FreeEnded()
{
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        if (_tasks[i].IsOver())
            Stop(_tasks[i].Handle);
    }
}

void Scheduler::Post(const Object& owner, std::function<void()> call)
{
    _posted.push_back({ObjectHandle(&owner), std::move(call)});
}

void Scheduler::RunPostedCalls()
{
    // Calls posted by this batch land in the other list and run with the next batch, leaving the
    // list being walked unchanged.
    std::swap(_posted, _postedBatch);
    for (const PostedCall& posted : _postedBatch) {
        if (posted.Owner)
            Log::Guarded(posted.Call);
    }
    _postedBatch.clear();
}

bool Scheduler::IsDue(const Task& task) const
{
    // The first step already ran in Start, so in the other segments a routine is not stepped again
    // in its starting frame.
    const bool mayResumeAtOnce = task.Where == Segment::PhysicsStep || task.Where == Segment::EndOfFrame;
    if (!mayResumeAtOnce && task.StartFrame == Time::FrameCount())
        return false;
    return task.Clock() >= task.WakeTime && !IsRunning(task.Awaited);
}

// With a pass due at 1.0 and an interval of about 0.143, running at 1.01 makes the next due at
// 1.143, but running at 3.0 makes it 3.143.
bool Scheduler::BeginSlowPass()
{
    const double now = Time::PreciseUnscaledNow();
    if (now < _nextSlowPass)
        return false;
    // Keeps the beat at any frame rate, but does not catch up after a stall.
    _nextSlowPass = (now - _nextSlowPass < SlowInterval ? _nextSlowPass : now) + SlowInterval;
    // The beat follows unscaled time while the delta measures game time, so at half speed a pass
    // 1/7 s after the last reports about 0.071.
    _slowDelta = static_cast<float>(Time::PreciseNow() - _lastSlowPassTime);
    _lastSlowPassTime = Time::PreciseNow();
    return true;
}

void Scheduler::Step(Task& task)
{
    bool isWaiting = false;
    task.IsStepping = true;
    try {
        isWaiting = task.Body.Step();
    } catch (...) {
        Free(task);
        throw;
    }
    task.IsStepping = false;
    // The step may have stopped its own routine or deactivated its object, so being at a wait is
    // not enough to keep it.
    if (!isWaiting || task.IsOver()) {
        Free(task);
        return;
    }

    const Wait wait = task.Body.CurrentWait();
    // Counted on the clock that IsDue compares with: a wait of 0.5 at 10.02 wakes at 10.52. Zero
    // is due at the next eligible pass, and infinity never is.
    task.WakeTime = wait.Seconds() > 0.0f ? task.Clock() + wait.Seconds() : 0.0;
    task.Awaited = wait.Other();
}

void Scheduler::Free(Task& task)
{
    // The slot is given up first, since the destructors of the routine's locals may start and stop others.
    const Routine body = std::move(task.Body);
    // The slot number has to be read before the reset, which sets the serial to 0 and so makes all
    // handles to this routine stale.
    _freeSlots.push_back(task.Handle._slot);
    task = {};
}

}  // namespace engine
