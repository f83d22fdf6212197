/*
 * Supplies a battle action that answers the battle's questions from public fields, so that a test
 * can put it into any situation without real timing or animation. The fields are read anew at each
 * query, and a change made while the action is under way counts from the next one. Nothing here
 * advances the action: SetStep is made public for the test to do that.
 */
#pragma once

#include "battle/actions/battle_action.h"

namespace support {

/// An action whose settings, cast and steps are in the test's hands. It executes until the test moves it on.
class ScriptedAction final : public battle::BattleAction {
public:
    // By default the action aims at a target, needs no line of sight and reaches from 0 to 5.
    battle::ActionAimMode Mode = battle::ActionAimMode::Target;
    battle::ActionLineOfSightConstraint Sight = battle::ActionLineOfSightConstraint::None;
    engine::Vector2 Range{0.0f, 5.0f};
    engine::Vector2 Scatter{0.0f, 0.0f};
    float Cast = 0.0f;
    // Stays where the test puts it, as no code here lets it grow with time.
    float CastProgress = 0.0f;
    float StopAiming = -1.0f;
    float Recovery = 1.0f;
    float Cooldown = 0.0f;
    float ReachTime = 0.0f;
    // A mask of bits; 0 carries no tag.
    std::uint32_t ExecutionTags = 0;
    bool StartsOnCooldown = false;
    bool Predicts = false;
    bool AvoidsObstacles = false;

    using BattleAction::SetStep;

    std::uint32_t ExecutionEffectTagsMask() const override { return ExecutionTags; }
    float DecisionWeight() const override { return 1.0f; }
    float CurrentCastTime() const override { return CastProgress; }
    // Takes the delay off the progress without a lower limit: 0.5 delayed by 0.2 leaves 0.3, and
    // 0.1 delayed by 0.2 leaves -0.1.
    void DelayCast(float duration) override { CastProgress -= duration; }
    battle::ActionAimMode AimMode() const override { return Mode; }
    float CastTime() const override { return Cast; }
    float MinRange() const override { return Range.x; }
    float MaxRange() const override { return Range.y; }
    float AngularRange() const override { return 30.0f; }
    battle::ActionMovementConstraint MovementConstraint() const override
    {
        return battle::ActionMovementConstraint::Position;
    }
    battle::ActionLineOfSightConstraint LineOfSightConstraint() const override { return Sight; }
    float RecoveringDuration() const override { return Recovery; }
    // Being free, the action cannot be held back by its cost.
    float SPCost() const override { return 0.0f; }
    float CooldownDuration() const override { return Cooldown; }
    bool SetCooldownAtStart() const override { return StartsOnCooldown; }
    bool AimAlwaysSeeTarget() const override { return false; }
    bool AimPredictPosition() const override { return Predicts; }
    bool AimAvoidObstacles() const override { return AvoidsObstacles; }
    engine::Vector2 AimRandomRadius() const override { return Scatter; }
    float StopTargetAimingDuration() const override { return StopAiming; }
    battle::ActionSelfInterruptionMode SelfInterruptionMode() const override
    {
        return battle::ActionSelfInterruptionMode::None;
    }
    // Accepts every actor, so a target that is refused was refused by some other rule.
    bool CanTarget(battle::BattleActor& /*character*/) const override { return true; }

protected:
    // Ignores the flag, so the estimate is the same with and without the projectile's flight.
    float EvaluateReachTargetTime(bool /*skipProjectileMoveDuration*/) const override { return ReachTime; }
};

}  // namespace support
