#pragma once

#include "battle/actions/battle_action.h"
#include "library/navigation/dummy_navigator.h"
#include "support/battle/battle_test.h"

namespace battle::actor_test {

/// Keeps an order until it is stopped, and never moves.
class SpyNavigator final : public library::DummyNavigator {
public:
    // Empty means idle. IsUpdatingMove and IsMoving both read this word, so a look order counts as
    // updating but not as moving.
    std::string Order;
    float Speed = 0.0f;
    bool Carves = false;

    void SetUnstucking(bool isUnstucking)
    {
        // The flag is set before the event goes out, so a listener that asks IsUnstucking gets the
        // new value.
        _isUnstucking = isUnstucking;
        RaiseUnstucking();
    }

    void MoveTo(engine::Transform&, bool) override { Order = "move"; }
    void LookAt(engine::Transform&, bool) override { Order = "look"; }
    void Stop() override { Order.clear(); }
    bool IsUpdatingMove() const override { return !Order.empty(); }
    bool IsMoving() const override { return Order == "move"; }
    bool IsUnstucking() const override { return _isUnstucking; }
    float ActualSpeed() const override { return Speed; }
    void SetCarve(bool carve) override { Carves = carve; }

private:
    bool _isUnstucking = false;
};

/// An action whose steps the test takes.
class ManualAction final : public BattleAction {
public:
    using BattleAction::SetStep;

    // The fields are what a test varies, and the getters below hand them out unchanged. As they
    // stand, the action costs nothing and has no cast and no minimum range.
    float Cost = 0.0f;
    float Cast = 0.0f;
    float Nearest = 0.0f;
    // NaN means that no cooldown is running.
    float Cooldown = engine::NaN;
    // This and CooldownDecrease add up what the action was told, so that a test can check the
    // calls. They leave Cast and Cooldown as they are.
    float CastDelay = 0.0f;
    float CooldownDecrease = 0.0f;
    ActionSelfInterruptionMode Interruption = ActionSelfInterruptionMode::None;
    ActionMovementConstraint Constraint = ActionMovementConstraint::None;

    float SPCost() const override { return Cost; }
    float CastTime() const override { return Cast; }
    float MinRange() const override { return Nearest; }
    float CooldownTimeLeft() const override { return Cooldown; }
    void DelayCast(float duration) override { CastDelay += duration; }
    void DecreaseCooldown(float duration) override { CooldownDecrease += duration; }
    ActionSelfInterruptionMode SelfInterruptionMode() const override { return Interruption; }
    ActionMovementConstraint MovementConstraint() const override { return Constraint; }

    // From here on the answers are fixed and permissive, with a range of 20, a full circle and any
    // target, so that they rarely decide the outcome of a test.
    float DecisionWeight() const override { return 1.0f; }
    float CurrentCastTime() const override { return 0.0f; }
    ActionAimMode AimMode() const override { return ActionAimMode::Position; }
    float MaxRange() const override { return 20.0f; }
    float AngularRange() const override { return 360.0f; }
    ActionLineOfSightConstraint LineOfSightConstraint() const override
    {
        // High obstacles are the layer that BuildWall uses, so its walls count for this action's
        // line of sight.
        return ActionLineOfSightConstraint::HighObstacles;
    }
    float RecoveringDuration() const override { return 1.0f; }
    float CooldownDuration() const override { return 0.0f; }
    bool AimAlwaysSeeTarget() const override { return true; }
    bool AimPredictPosition() const override { return false; }
    bool AimAvoidObstacles() const override { return false; }
    engine::Vector2 AimRandomRadius() const override { return {}; }
    float StopTargetAimingDuration() const override { return -1.0f; }
    bool CanTarget(BattleActor&) const override { return true; }

protected:
    float EvaluateReachTargetTime(bool) const override { return 0.0f; }
    // Does no work in a frame, which leaves it to the test to move the action on with SetStep.
    void OnLateFrame() override {}
};

/// The battle fixture, with actors that carry a SpyNavigator and a journal of their events.
class ActorTest : public support::BattleTest {
protected:
    using enum BattleActorState;

    ActorTest() : BattleTest(Register) {}

    static void Register(engine::TypeRegistry& types)
    {
        RegisterBattle(types);
        types.Add<SpyNavigator, ManualAction>();
    }

    BattleActor& Original(BattleActorTeam team, std::string_view stats = "")
    {
        return StoreActor(team, {stats, R"("SpyNavigator": {})"});
    }

    // Stores a new original on each call and spawns from it. A test that needs several actors from
    // one original calls Original itself.
    BattleActor& Actor(BattleActorTeam team, std::string_view stats = "", engine::Vector3 position = {})
    {
        return SpawnActor(Original(team, stats), position);
    }

    static SpyNavigator& NavigatorOf(const BattleActor& actor) { return actor.RequireComponent<SpyNavigator>(); }
    static void Apply(BattleActor& actor, const StatsModifiers& bundle) { actor.Stats().ApplyModifiers(bundle, 1.0f); }
    static void Cancel(BattleActor& actor, const StatsModifiers& bundle)
    {
        // The factor must match the one in Apply, so that cancelling a bundle takes back just what
        // was applied.
        actor.Stats().CancelModifiers(bundle, 1.0f);
    }

    // The action is returned so that the test can set its fields after the actor has received it.
    ManualAction& GiveAction(BattleActor& actor)
    {
        ManualAction& action = Make<ManualAction>("Action");
        actor.Stats().AddAction(action);
        return action;
    }

    /// Across the z axis.
    engine::SceneObject& BuildWall(float z, float height = 4.0f)
    {
        return Build(fmt::format(R"({{"layer": "ObstaclePhysic.High", "position": [0, {}, {}],
                                      "components": {{"BoxCollider": {{"_size": [4, {}, 0.2]}}}}}})",
                                 height / 2.0f, z, height));
    }

    template <class Event>
    void Note(Event& event, std::string entry)
    {
        // The entry is captured by value, because the listener is called long after this function
        // has returned. Entries are joined by single spaces, so "a" and then "b" read as "a b".
        event.Add(battle, [this, entry] { _journal += (_journal.empty() ? "" : " ") + entry; });
    }

    /// The events noted since the last call.
    std::string Journal() { return std::exchange(_journal, ""); }

private:
    std::string _journal;
};

}  // namespace battle::actor_test
