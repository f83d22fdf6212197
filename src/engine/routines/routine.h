#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Component;
class SceneObject;

/// When a routine's steps run.
enum class Segment {
    Frame,
    PhysicsStep,
    Slow,      ///< Every 1/7 s.
    RealTime,  ///< Every frame, with waits in unscaled seconds.
    EndOfFrame,
};

/// Names a started routine. An empty, ended or stale handle is harmless.
class RoutineHandle {
public:
    bool IsRunning() const;
    /// From inside the routine's own step, the step runs on to its next wait.
    void Stop() const;

    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    friend class Scheduler;

    std::uint32_t _slot = 0;
    std::uint32_t _serial = 0;
};

/// What a routine waits for: `co_await NextStep()`, `co_await Wait(seconds)` or `co_await Wait(handle)`.
class Wait {
public:
    constexpr Wait() = default;
    /// 0 or less is the next step, and infinity never ends.
    explicit constexpr Wait(float seconds) : _seconds(seconds) {}
    /// Until the other routine has ended; a step if it has.
    explicit constexpr Wait(RoutineHandle other) : _other(other) {}

    float Seconds() const { return _seconds; }
    RoutineHandle Other() const { return _other; }

private:
    float _seconds = 0.0f;
    RoutineHandle _other;
};

constexpr Wait NextStep()
{
    return {};
}

/// A timed sequence, written as a coroutine. It does nothing until it is started or stepped.
///
/// `co_await Inner()` runs another routine as a part of this one. Take parameters by value, and never make a lambda a
/// coroutine: references and captures dangle after the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;

    Routine() = default;
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    /// Runs to the next wait, and returns false when the routine has ended instead. To step one by hand:
    ///
    ///     while (inner.Step())
    ///         co_await inner.CurrentWait();
    bool Step();
    Wait CurrentWait() const;
    bool IsDone() const;

private:
    explicit Routine(std::coroutine_handle<promise_type> frame) : _frame(frame) {}

    std::coroutine_handle<promise_type> _frame;
};

struct Routine::promise_type {
    struct Pause {
        bool IsOver;

        bool await_ready() const noexcept { return IsOver; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    // Frames are recycled, so that starting a routine allocates only while their number grows.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size);

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { Failure = std::current_exception(); }
    Pause await_transform(Wait wait);
    Pause await_transform(Routine&& inner);

    Wait Current;
    Routine Inner;
    std::exception_ptr Failure;
};

namespace Routines {

/// Runs the first step now, and the rest in `segment`. The routine is bound to nothing, so it must not hold `this`.
RoutineHandle Start(Routine routine, Segment segment = Segment::Frame);
/// Ends for good when `object` is deactivated or destroyed, and never starts on an inactive one.
RoutineHandle Start(Routine routine, const SceneObject& object, Segment segment = Segment::Frame);
/// Bound to the component's object, and also ends when the component is destroyed.
RoutineHandle Start(Routine routine, const Component& owner, Segment segment = Segment::Frame);
/// Stops every routine that was started with this owner.
void StopAll(const Component& owner);

/// The time since the last pass of the segment that is running; elsewhere the frame time.
float Delta();
int RunningCount();

}  // namespace Routines
}  // namespace engine
