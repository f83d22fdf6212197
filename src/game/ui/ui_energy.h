#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"

namespace engine {
class Label;
class UIImage;
}  // namespace engine

namespace game {

class VibrationHaptic;

/// Shows the game's energy as the number of swipes that it pays for, inside a ring that fills towards the next one.
///
/// It never polls, and showing it does not refresh it: whoever changes the energy tells it.
class UIEnergy final : public engine::Component {
public:
    static constexpr int EnergyPerSwipe = 10;

    void EnergyIncreased();
    void EnergyDecreased();
    /// Blinks the warning, as the answer to a swipe that could not be paid for.
    void NoEnergyPopUp();
    void KillNoEnergyPopUp();

    static void Describe(engine::TypeBuilder<UIEnergy>& type);

protected:
    void OnCreate() override;

private:
    void Refresh(float punch, engine::Color flash);

    engine::Ref<engine::Label> _text;
    engine::Ref<engine::Label> _noEnergytext;
    engine::Ref<engine::Transform> _circle;
    engine::Ref<engine::UIImage> _circleImage;
    engine::Ref<engine::UIImage> _circleFillImage;
    engine::Ref<VibrationHaptic> _vibrationHaptic;
    engine::Tween _noEnergyTween;
};

}  // namespace game
