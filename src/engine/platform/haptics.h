#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace engine {

enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None
};
ENUM_NAMES(HapticPattern, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact,
           SoftImpact, None)

/// Pulses of the device's vibration motor, where it has one.
namespace Haptics {

/// On at first. While it is off, Play does nothing.
bool IsEnabled();
void SetEnabled(bool enabled);

void Play(HapticPattern pattern);
/// One plain buzz, whatever the switch says.
void Vibrate();

/// Raised for each pattern that gets past the switch, motor or no motor.
Event<HapticPattern>& Played();

}  // namespace Haptics
}  // namespace engine
