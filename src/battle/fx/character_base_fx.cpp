/*
 * Moves a character's body up and down each late frame. The flight weight runs towards 1 or 0,
 * ActualAltitude turns it into a height together with the modifier, and the body's offset is
 * smoothed towards that. Visibility switches this work off and on and also sets how quickly the
 * actor turns.
 */
#include "battle/fx/character_base_fx.h"

#include "battle/battle_actor.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

namespace {

// Both in seconds.
constexpr float AltitudeSmoothTime = 0.01f;
constexpr float SeenRotationTime = 0.1f;

}  // namespace

void CharacterBaseFX::Describe(TypeBuilder<CharacterBaseFX>& type)
{
    type.Base<BattleActorFX>();
    type.Field("_altitudeFlight", &CharacterBaseFX::_altitudeFlight);
    type.Field("_uiRadius", &CharacterBaseFX::_uiRadius);
}

void CharacterBaseFX::OnCreate()
{
    BattleActorFX::OnCreate();
    _baseAltitude = GetTransform().LocalPosition().y;
    UpdateTurning();
}

void CharacterBaseFX::OnEnable()
{
    BattleActorFX::OnEnable();
    _smoothAltitudeVelocity = 0.0f;
}

void CharacterBaseFX::OnLateFrame()
{
    // The flight weight stands still too while asleep, and goes on from the same value afterwards.
    if (_sleep)
        return;

    UpdateFlightWeight();
    // A character that is not alive sinks to its base height, whatever its flight or modifier
    // says.
    const float target = GetBattleActor().IsAlive() ? ActualAltitude() : 0.0f;
    _currentAltitudeOffset = SmoothDamp(_currentAltitudeOffset, target, _smoothAltitudeVelocity, AltitudeSmoothTime,
                                        Infinity, Time::Delta());
    SetLocalHeight(_baseAltitude + _currentAltitudeOffset);
}

void CharacterBaseFX::ForceUpdateAltitude()
{
    SetLocalHeight(ModifierAltitude());
    _smoothAltitudeVelocity = 0.0f;
}

void CharacterBaseFX::OnVisibilityChanged(bool visible)
{
    _sleep = !visible;
    // Visibility may be reported before OnCreate has found the actor; OnCreate then applies the
    // stored state itself.
    if (IsCreated())
        UpdateTurning();
}

void CharacterBaseFX::UpdateFlightWeight()
{
    const bool flies = GetBattleActor().Stats().IsFlying() || ModifierFlight() > 0;
    // A frame of 0.05 seconds moves the weight by 0.2, so a full take-off takes five of them.
    const float step = Time::Delta() / FlightAnimationDuration;
    _flightWeight = Clamp01(_flightWeight + (flies ? step : -step));
}

/// An unseen character turns at once.
void CharacterBaseFX::UpdateTurning() const
{
    GetBattleActor().GetNavigator().SetSmoothRotationTime(_sleep ? 0.0f : SeenRotationTime);
}

void CharacterBaseFX::SetLocalHeight(float height) const
{
    // Even an equal value would make the whole skeleton's poses stale.
    const Vector3 position = GetTransform().LocalPosition();
    if (position.y != height)
        GetTransform().SetLocalPosition({position.x, height, position.z});
}

}  // namespace battle
