#pragma once

#include "battle/actions/action_settings.h"
#include "battle/actions/action_step.h"
#include "battle/actions/battle_action_slot.h"
#include "battle/actions/battle_actor_target_provider.h"

namespace battle {

/// Something that an actor does of its own accord. It keeps the step, the aim and the cooldown, and advances late in
/// each frame: None, (Aiming,) PreExecuting, Executing, Recovering, None.
///
/// A kind supplies the settings, starts its work in OnActionStepChanged when the step becomes Executing, and sets
/// Recovering when that work is over. An action that is stepped without a source throws.
class BattleAction : public BattleActionSlot, public IBattleActorTargetProvider {
public:
    ActionStep Step() const { return _step; }
    BattleActor* Source() const final;
    /// Null when the action aims at a point. A dead or pooled character still counts.
    BattleActor* TargetCharacter() const;
    /// Follows the target character's centre, and stays where it was last read when the character is gone.
    engine::Vector3 TargetPosition() const;
    engine::Vector3 AimedPosition() const final { return TargetPosition(); }

    // The kind's settings. Times are in seconds, ranges in units on the ground, angles in degrees.

    virtual ActionAimMode AimMode() const = 0;
    virtual float CastTime() const = 0;
    virtual bool RequireCast() const { return CastTime() > 0.0f; }
    virtual float MinRange() const = 0;
    virtual float MaxRange() const = 0;
    /// How far the source may face away from the target.
    virtual float AngularRange() const = 0;
    virtual ActionMovementConstraint MovementConstraint() const = 0;
    virtual ActionLineOfSightConstraint LineOfSightConstraint() const = 0;
    virtual float RecoveringDuration() const = 0;
    /// The stamina that the actor pays as the execution begins.
    virtual float SPCost() const = 0;
    virtual float CooldownDuration() const = 0;
    virtual bool SetCooldownAtStart() const { return false; }
    /// Whether the action goes on when its source loses sight of the target.
    virtual bool AimAlwaysSeeTarget() const = 0;
    virtual bool AimPredictPosition() const = 0;
    virtual bool AimAvoidObstacles() const = 0;
    /// The inner and outer radius of the scatter around a target character.
    virtual engine::Vector2 AimRandomRadius() const = 0;
    /// The last part of a cast, in which the aim no longer follows the character. Below 0 it follows to the end.
    virtual float StopTargetAimingDuration() const = 0;
    virtual ActionSelfInterruptionMode SelfInterruptionMode() const = 0;
    /// The effect tags that the source carries while the action executes.
    virtual std::uint32_t ExecutionEffectTagsMask() const { return 0; }
    virtual bool CanTarget(BattleActor& character) const = 0;

    /// These two include the source's radius.
    float ActualMinRange() const;
    float ActualMaxRange() const;
    bool ConstraintPosition() const { return Constrains(ActionMovementConstraint::Position); }
    bool ConstraintRotation() const { return Constrains(ActionMovementConstraint::Rotation); }
    bool IsLineOfSightBlockedByObstacle() const;

    BattleAction* Current() override { return this; }
    float CooldownTimeLeft() const override;
    void SetSource(BattleActor* source) override;
    bool ContainsSubAction(const BattleAction* action) const override { return action == this; }
    void DecreaseCooldown(float duration) override { _latestExecutionEndTime -= duration; }
    BattleAction& Execute(BattleActor* target) override;
    BattleAction& Execute(engine::Vector3 position) override;

    /// Points the action at a place within its reach, and says whether the source could execute it there now.
    virtual bool Aim(engine::Vector3 targetPosition, bool cancelling);
    /// The actor has interrupted, replaced or dropped the action. An execution goes on to its recovery.
    void OnEnd();

protected:
    /// Runs OnActionStepChanged on a change.
    void SetStep(ActionStep step);
    /// Throws when there is none.
    BattleActor& RequireSource() const;
    /// Stops the source's action animation.
    void StopAnimation(bool isInterruption) const;
    /// Where the target character, which must be there, will be when the action reaches it.
    engine::Vector3 GetPredictedPosition() const;

    /// The seconds from now until the action's effect reaches TargetPosition.
    virtual float EvaluateReachTargetTime(bool skipProjectileMoveDuration) const = 0;
    /// Lets a kind adjust a point that it is given.
    virtual engine::Vector3 EvaluateTargetPosition(engine::Vector3 targetPosition) const { return targetPosition; }

    virtual void UpdateAimingStep() {}
    /// Gives up, or walks, turns and waits, or settles the aim and begins the execution.
    virtual void UpdatePreExecutingStep();
    virtual void UpdateExecutingStep() {}
    virtual void UpdateRecoveringStep();
    /// An override calls this first. The source's listeners run inside it, and may change the step again.
    virtual void OnActionStepChanged(ActionStep previousStep);

    void OnLateFrame() override;
    void OnDisable() override;

private:
    bool Constrains(ActionMovementConstraint part) const
    {
        return (static_cast<unsigned>(MovementConstraint()) & static_cast<unsigned>(part)) != 0;
    }

    float SourceRadius() const;
    void StartCooldown();

    bool IsEvaluationDue();
    bool Prepare();
    float ApproachRange() const;
    void BeginExecution();
    bool IsCastingAtCharacter() const;
    engine::Vector3 UnsetTargetCharacterAndGetPosition();
    engine::Vector3 DrawAimPoint() const;

    ActionStep _step = ActionStep::None;
    mutable engine::Vector3 _targetPosition = engine::Vectors::Zero;
    float _stateUpdateTimeLeft = 0.0f;                  // until the recovery ends, or the next look at the target
    float _latestExecutionEndTime = -engine::Infinity;  // moved back by the cooldown reduction
    engine::Ref<BattleActor> _source;
    engine::Ref<BattleActor> _targetCharacter;
};

}  // namespace battle
