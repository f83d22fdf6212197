/*
 * Draws one actor's reflection as a sprite that pooled code binds and releases through
 * SetCharacter. Binding sizes the sprite, subscribes to the actor's detection event and activates
 * the object; each late frame then smooths the altitude, which drives both the fade and the
 * offset. Whether the sprite shows is pushed by the event, not polled. Disabling unbinds, which
 * also ends the subscription.
 */
#include "battle/fx/water_reflection_fx.h"

#include "battle/battle_actor.h"
#include "battle/fx/battle_actor_fx.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "library/extenders/color_extender.h"
#include "library/navigation/navigator.h"

#include <algorithm>

namespace battle {

using namespace engine;

void WaterReflectionFX::SetCharacter(BattleActor* character)
{
    if (character == _gameCharacter.Get())
        return;
    if (_gameCharacter)
        _gameCharacter->Detection().DetectionChanged().Remove(*this, &WaterReflectionFX::GameCharacterDetectionChanged);
    _gameCharacter = character;
    _battleActorFX = character ? character->GetBattleActorFX() : nullptr;
    if (!character)
        return;

    constexpr float Spread = 1.4f;
    const float radius = std::max(_battleActorFX->FXRadius(), 0.5f);
    // Spread counts twice for the width: a radius of 0.5 gives 0.5 * 1.4 * 1.4 = 0.98.
    _spriteRenderer->GetTransform().SetLocalScale(Vector3(Spread * radius, 0.8f, _battleActorFX->Height()) * Spread);

    character->Detection().DetectionChanged().Add(*this, &WaterReflectionFX::GameCharacterDetectionChanged);
    // Starts at the real altitude, so the sprite doesn't slide in from the previous actor's.
    _altitude = _battleActorFX->ActualAltitude();
    // OnLateFrame skips the alpha while the altitude is settled, so the first value is set here.
    ApplyAlpha();
    // The event reports changes only, so the present state is applied by hand.
    GameCharacterDetectionChanged(*character);
    GetObject().SetActive(true);
}

void WaterReflectionFX::Describe(TypeBuilder<WaterReflectionFX>& type)
{
    type.Field("_spriteRenderer", &WaterReflectionFX::_spriteRenderer).Required();
}

void WaterReflectionFX::OnLateFrame()
{
    if (!_gameCharacter)
        return;

    constexpr float SmoothTime = 0.1f;
    constexpr float Settled = 0.001f;
    const float actual = _battleActorFX->ActualAltitude();
    _altitude = SmoothDamp(_altitude, actual, _smoothAltitudeVelocity, SmoothTime, Infinity, Time::Delta());
    if (std::abs(_altitude - actual) > Settled)
        ApplyAlpha();
    GetTransform().SetPosition(_gameCharacter->GetNavigator().PositionCenter() - Vectors::Forward * _altitude);
}

void WaterReflectionFX::GameCharacterDetectionChanged(BattleActor& sender)
{
    _spriteRenderer->SetEnabled(sender.Detection().IsSeenByPlayer());
}

void WaterReflectionFX::ApplyAlpha()
{
    // Altitude 0 gives 1, altitude 1 gives 0.5, and from 2 up the reflection is gone.
    const float alpha = Clamp01(1.0f - 0.5f * _altitude);
    _spriteRenderer->SetColor(library::ColorExtender::A(_spriteRenderer->GetColor(), alpha));
}

}  // namespace battle
