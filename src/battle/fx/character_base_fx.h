#pragma once

#include "battle/fx/battle_actor_fx.h"
#include "battle/fx/visibility_trigger_handler.h"

namespace battle {

/// Lifts a character's body, which is this object, to its altitude, and sleeps while no camera sees it.
class CharacterBaseFX : public BattleActorFX, public IVisibilityTriggerHandler {
public:
    /// Seconds for a take-off or a landing.
    static constexpr float FlightAnimationDuration = 0.25f;
    /// Between the top of the body and its health bar.
    static constexpr float UIMargin = 0.6f;

    float ActualAltitude() const override { return _altitudeFlight * _flightWeight + ModifierAltitude(); }
    /// Flight does not raise it.
    float UIHeight() const override { return Height() + ModifierAltitude() + UIMargin; }
    float UIRadius() const override { return _uiRadius; }
    /// Deliberately puts the body at the modifier's altitude alone, and only until the next late frame.
    void ForceUpdateAltitude() override;

    /// Never true of a character without a VisibilityTrigger.
    bool Sleep() const { return _sleep; }
    void OnVisibilityChanged(bool visible) final;

    static void Describe(engine::TypeBuilder<CharacterBaseFX>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;

private:
    void UpdateFlightWeight();
    void UpdateTurning() const;
    void SetLocalHeight(float height) const;

    float _altitudeFlight = 0.0f;
    float _uiRadius = 0.0f;

    float _baseAltitude = 0.0f;  // the local height at creation
    // These two deliberately carry over into the next life.
    float _flightWeight = 0.0f;  // from 0 on the ground to 1 in full flight
    float _currentAltitudeOffset = 0.0f;
    float _smoothAltitudeVelocity = 0.0f;
    bool _sleep = false;
};

}  // namespace battle
