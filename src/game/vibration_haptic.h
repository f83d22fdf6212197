#pragma once

#include "engine/platform/haptics.h"
#include "engine/scene/component.h"

namespace game {

/// Plays one haptic pattern on request, unless the player has switched haptics off.
class VibrationHaptic final : public engine::Component {
public:
    void Haptic() const;
    /// For an event that passes a flag; data calls it "HapticIf".
    void Haptic(bool isOn) const;
    /// A plain buzz that ignores the player's switch.
    void DontCallThis() const;

    static void Describe(engine::TypeBuilder<VibrationHaptic>& type);

private:
    engine::HapticPattern _type = engine::HapticPattern::Selection;
};

}  // namespace game
