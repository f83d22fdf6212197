#pragma once

#include "engine/core/ref.h"
#include "engine/routines/routine.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

/// Keeps the started routines and the posted calls. Game code reaches it through routine.h and post.h.
class Scheduler {
public:
    static constexpr double SlowInterval = 1.0 / 7.0;  // unscaled seconds

    RoutineHandle Start(Routine routine, Segment segment, const SceneObject* object, const Object* owner);
    bool IsRunning(RoutineHandle handle) const;
    void Stop(RoutineHandle handle);
    /// Without an owner, every routine.
    void StopAll(const Object* owner = nullptr);
    int RunningCount() const;
    float Delta() const;

    /// One pass of a segment; the slow one only when it is due.
    void Run(Segment segment);
    /// Frees the frames of routines whose object or owner has gone, without waiting for their next pass.
    void FreeEnded();

    void Post(const Object& owner, std::function<void()> call);
    void RunPostedCalls();

private:
    struct Task {
        Routine Body;
        RoutineHandle Handle;  ///< Its serial is 0 while the slot is free.
        Segment Where = Segment::Frame;
        Ref<const SceneObject> BoundTo;
        std::uint32_t ActivePeriod = 0;
        ObjectHandle Owner;
        int StartFrame = 0;
        double WakeTime = 0.0;
        RoutineHandle Awaited;
        bool IsStepping = false;
        bool IsStopped = false;

        bool IsOver() const;
        double Clock() const;
    };

    struct PostedCall {
        ObjectHandle Owner;
        std::function<void()> Call;
    };

    bool IsCurrent(RoutineHandle handle) const
    {
        return handle._serial != 0 && handle._slot < _tasks.size() && _tasks[handle._slot].Handle == handle;
    }
    bool IsDue(const Task& task) const;
    bool BeginSlowPass();
    void Step(Task& task);
    void Free(Task& task);

    std::deque<Task> _tasks;  // a task stays where it is while its step starts others
    std::vector<std::uint32_t> _freeSlots;
    std::array<std::vector<RoutineHandle>, 5> _segments;  // in the order of starting
    std::uint32_t _lastSerial = 0;
    std::optional<Segment> _runningSegment;
    double _nextSlowPass = 0.0;
    double _lastSlowPassTime = 0.0;
    float _slowDelta = 0.0f;
    std::vector<PostedCall> _posted;
    std::vector<PostedCall> _postedBatch;
};

}  // namespace engine
