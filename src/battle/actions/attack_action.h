#pragma once

#include "battle/actions/battle_action.h"
#include "battle/animations/character_action_animation.h"

#include <memory>

namespace battle {

class BattleActorStats;
class HitFX;
struct HitInfo;
class ProjectileGroup;

/// The kind of weapon. Only the balancing figures look at it.
enum class AttackType { Undefined = 0, Carbine = 1, Repeater = 2, Revolver = 3, Shotgun = 4 };
ENUM_NAMES(AttackType, Undefined, Carbine, Repeater, Revolver, Shotgun)

/// An actor's weapon attack: it plays an animation and then fires a burst of shots that all carry one hit record.
///
/// Its ranges and timings come from the source's stats. Only an execution that has fired is followed by a cooldown.
class AttackAction final : public BattleAction {
public:
    AttackType Type = AttackType::Undefined;
    /// What one shot fires.
    std::shared_ptr<battle::ProjectileGroup> ProjectileGroup;
    CharacterActionAnimation Animation = CharacterActionAnimation::Light;
    /// Shots go to the point where the target is expected, and not at the character.
    bool PredictAim = false;
    /// Shots in one execution.
    int SpawnCount = 1;
    /// Seconds between two shots at attack speed 1.
    float SpawnDelay = 0.0f;
    /// Played on the attacker when the first shot is due.
    engine::Ref<HitFX> AttackFX;

    /// For balancing: the average seconds between two shots.
    float GetAverageFireRateInterval(float animationDuration, float attackDelay) const;
    /// For balancing: from the sheet's plain values, without modifiers.
    float GetDPS(const BattleActorStats& stats) const;

    float DecisionWeight() const override { return 1.0f; }
    float CurrentCastTime() const override { return 0.0f; }
    void DelayCast(float /*duration*/) override {}
    ActionAimMode AimMode() const override { return ActionAimMode::Target; }
    float CastTime() const override { return 0.0f; }
    float MinRange() const override { return 0.0f; }
    float MaxRange() const override;
    float AngularRange() const override;
    ActionMovementConstraint MovementConstraint() const override { return ActionMovementConstraint::Position; }
    ActionLineOfSightConstraint LineOfSightConstraint() const override
    {
        return ActionLineOfSightConstraint::HighObstacles;
    }
    float RecoveringDuration() const override { return 0.0f; }
    float SPCost() const override { return 0.0f; }
    float CooldownDuration() const override;
    bool AimAlwaysSeeTarget() const override { return true; }
    bool AimPredictPosition() const override { return false; }
    bool AimAvoidObstacles() const override { return false; }
    engine::Vector2 AimRandomRadius() const override { return {0.0f, 0.0f}; }
    float StopTargetAimingDuration() const override { return 0.0f; }
    ActionSelfInterruptionMode SelfInterruptionMode() const override { return ActionSelfInterruptionMode::OnMove; }
    bool CanTarget(BattleActor& /*character*/) const override { return true; }

    static void Describe(engine::TypeBuilder<AttackAction>& type);

protected:
    float EvaluateReachTargetTime(bool skipProjectileMoveDuration) const override;
    void OnActionStepChanged(ActionStep previousStep) override;
    void OnCreate() override;

private:
    static engine::Routine ExecutingCoroutine(engine::Ref<AttackAction> attack);
    void Animate(float duration, int shot) const;
    void Fire(const HitInfo& hitInfo);

    engine::RoutineHandle _executingCoroutine;
    bool _firstShot = false;  // the latest execution has fired
};

}  // namespace battle
