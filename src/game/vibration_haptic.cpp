/*
 * Plays the pattern chosen in data, either at once or when a passed flag is true.
 */
#include "game/vibration_haptic.h"

#include "engine/data/type_builder.h"

namespace game {

using namespace engine;

void VibrationHaptic::Describe(TypeBuilder<VibrationHaptic>& type)
{
    type.Field("_type", &VibrationHaptic::_type);
    // Both methods share one C++ name, so a cast picks the overload and data gets two names.
    type.Method("Haptic", static_cast<void (VibrationHaptic::*)() const>(&VibrationHaptic::Haptic));
    type.Method("HapticIf", static_cast<void (VibrationHaptic::*)(bool) const>(&VibrationHaptic::Haptic));
}

void VibrationHaptic::Haptic() const
{
    Haptics::Play(_type);
}

void VibrationHaptic::Haptic(bool isOn) const
{
    if (isOn)
        Haptic();
}

void VibrationHaptic::DontCallThis() const
{
    Haptics::Vibrate();
}

}  // namespace game
