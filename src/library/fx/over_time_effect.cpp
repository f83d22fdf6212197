/*
 * Turns game time since enabling into a progress value for Apply, and restarts or disables itself
 * once the duration is over.
 */
#include "library/fx/over_time_effect.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"

namespace library {

using namespace engine;

void OverTimeEffect::Describe(TypeBuilder<OverTimeEffect>& type)
{
    type.Field("Duration", &OverTimeEffect::Duration);
    type.Field("Loop", &OverTimeEffect::Loop);
}

void OverTimeEffect::OnEnable()
{
    _startTime = Time::Now();
}

void OverTimeEffect::OnFrame()
{
    if (const float elapsed = Time::Now() - _startTime; elapsed > Duration) {
        if (!Loop) {
            SetEnabled(false);
            return;
        }
        // Skips whole laps and keeps the remainder: with a duration of 5 and 12 elapsed, the start
        // moves by 10 and progress is 0.4.
        _startTime += Duration * static_cast<float>(TruncateToInt(elapsed / Duration));
    }
    Apply((Time::Now() - _startTime) / Duration);
}

}  // namespace library
