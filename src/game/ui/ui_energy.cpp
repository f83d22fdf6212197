/*
 * Redraws the energy display when told of a change, reading the current amount from the game.
 * Rise, fall and refusal share one refresh and differ in the punch's direction and the flash
 * colour. The amount must therefore be changed before the call.
 */
#include "game/ui/ui_energy.h"

#include "engine/data/type_builder.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "game/game.h"
#include "game/vibration_haptic.h"

namespace game {

using namespace engine;

namespace {

constexpr float PunchStrength = 0.1f;
constexpr float FeedbackDuration = 0.1f;  // seconds
// Scaled from 0-255 to 0-1, which gives about (1, 0.92, 0.02), a yellow.
constexpr Color RiseColor = Color(255, 235, 4, 255) / 255.0f;
constexpr float BlinkDuration = 0.6f;  // seconds, each way
constexpr int BlinkLegs = 4;

}  // namespace

void UIEnergy::Describe(TypeBuilder<UIEnergy>& type)
{
    type.Field("_text", &UIEnergy::_text).Required();
    type.Field("_noEnergytext", &UIEnergy::_noEnergytext).Required();
    type.Field("_circle", &UIEnergy::_circle).Required();
    type.Field("_circleImage", &UIEnergy::_circleImage).Required();
    type.Field("_circleFillImage", &UIEnergy::_circleFillImage).Required();
    type.Field("_vibrationHaptic", &UIEnergy::_vibrationHaptic).Required();
}

void UIEnergy::EnergyIncreased()
{
    Refresh(PunchStrength, RiseColor);
}

void UIEnergy::EnergyDecreased()
{
    Refresh(-PunchStrength, Colors::Red);
}

void UIEnergy::NoEnergyPopUp()
{
    // Ends an earlier blink and puts the alpha at 0, the value from which the legs below start.
    KillNoEnergyPopUp();
    Label& warning = *_noEnergytext;
    // Four legs take the alpha from 0 to 1 and back twice, in 4 * 0.6 = 2.4 seconds.
    _noEnergyTween = Tweens::Fade(warning, 1.0f, BlinkDuration).SetLoops(BlinkLegs, LoopType::Yoyo);
    _noEnergyTween.OnComplete([&warning] { Tweens::Fade(warning, 0.0f, BlinkDuration); });
    _vibrationHaptic->Haptic();
    // Borrows the red, shrinking feedback; the amount is read afresh, so nothing is deducted here.
    EnergyDecreased();
}

void UIEnergy::KillNoEnergyPopUp()
{
    _noEnergyTween.Kill();
    _noEnergytext->SetAlpha(0.0f);
}

void UIEnergy::OnCreate()
{
    _noEnergytext->SetAlpha(0.0f);
}

void UIEnergy::Refresh(float punch, Color flash)
{
    if (!Game::HasInstance())
        return;
    const int energy = Game::Instance().Energy();
    // Whole swipes only: an energy of 37 shows 3, and the remainder of 7 fills the ring to 0.7
    // below.
    _text->SetText(std::to_string(energy / EnergyPerSwipe));

    // A punch ends where it began, so finishing the last one keeps them from adding up.
    Tweens::Complete(*_circle);
    Tweens::PunchScale(*_circle, Vector3(punch), FeedbackDuration);
    UIImage& ring = *_circleImage;
    Tweens::Recolor(ring, flash, FeedbackDuration).OnComplete([&ring] { ring.SetColor(Colors::White); });
    _circleFillImage->SetFillAmount(static_cast<float>(energy % EnergyPerSwipe) / EnergyPerSwipe);
}

}  // namespace game
