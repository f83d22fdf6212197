/*
 * Advances game time once per frame and physics time in fixed steps behind it, and answers the
 * time queries from the two. After BeginFrame, NextPhysicsStep is to be called until it gives
 * false: that last call also turns Now and Delta back from physics time to frame time.
 */
#include "engine/core/time.h"

#include "engine/core/error.h"
#include "engine/core/frame_clock.h"
#include "engine/core/per_engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameClock::BeginFrame(float seconds)
{
    ++FrameCount;
    UnscaledDelta = seconds > 0.0f ? seconds : 0.0f;
    UnscaledTime += UnscaledDelta;
    // Capped before scaling: a frame of 1 s at scale 2 adds 2/3 s here, but 1 s to UnscaledTime.
    FrameDelta = std::min(UnscaledDelta, Time::MaxDelta) * Scale;
    FrameTime += FrameDelta;
}

bool FrameClock::NextPhysicsStep()
{
    // With 0.05 s to catch up, two steps run and 0.01 s waits for the next frame.
    IsInPhysicsStep = PhysicsTime + Time::PhysicsStep <= FrameTime;
    if (IsInPhysicsStep)
        PhysicsTime += Time::PhysicsStep;
    return IsInPhysicsStep;
}

namespace Time {

float Now()
{
    return static_cast<float>(PreciseNow());
}

float Delta()
{
    const FrameClock& clock = PerEngine<FrameClock>();
    return clock.IsInPhysicsStep ? PhysicsStep : clock.FrameDelta;
}

float UnscaledNow()
{
    return static_cast<float>(PreciseUnscaledNow());
}
float UnscaledDelta()
{
    return PerEngine<FrameClock>().UnscaledDelta;
}
int FrameCount()
{
    return PerEngine<FrameClock>().FrameCount;
}
float Scale()
{
    return PerEngine<FrameClock>().Scale;
}

void SetScale(float scale)
{
    if (!std::isfinite(scale) || scale < 0.0f)
        Fail("The time scale must be 0 or more, not {}", scale);
    PerEngine<FrameClock>().Scale = scale;
}

double PreciseNow()
{
    const FrameClock& clock = PerEngine<FrameClock>();
    return clock.IsInPhysicsStep ? clock.PhysicsTime : clock.FrameTime;
}

double PreciseUnscaledNow()
{
    return PerEngine<FrameClock>().UnscaledTime;
}

}  // namespace Time
}  // namespace engine
