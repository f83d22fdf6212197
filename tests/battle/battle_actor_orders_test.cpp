/*
 * Gives orders to one ally and checks what becomes of its state, its current action and the last
 * order its navigator received. The fixture adds an enemy five units ahead and two actions whose
 * steps are set by hand, so a test puts an action into the step it needs instead of waiting for
 * it. Results are read from the actor, the navigator and the journal of noted events. Within a
 * test the parts build on each other, as modifiers and steps set early still hold for later
 * checks.
 */
#include "battle/actor_test.h"
#include "battle/layer.h"

namespace battle::actor_test {
namespace {

using namespace engine;

constexpr Vector3 Ahead{0, 0, 5};
constexpr Vector3 Aside{5, 0, 0};

class ActorOrdersTest : public ActorTest {
protected:
    /// Makes `action` current at this step.
    void Begin(ActionStep step)
    {
        // A failed ASSERT_TRUE returns from Begin alone; the calling test runs on with the action
        // not current.
        ASSERT_TRUE(actor.ExecuteAction(action, enemy));
        action.SetStep(step);
    }

    // Members are initialised in declaration order, so `actor` must stay above the navigator and
    // the actions made from it.
    BattleActor& actor = Actor(Ally, R"("MaxSPBase": 5, "Radius": 0.5)");
    BattleActor& enemy = Actor(Enemy, "", Ahead);
    SpyNavigator& navigator = NavigatorOf(actor);
    ManualAction& action = GiveAction(actor);
    ManualAction& other = GiveAction(actor);
};

TEST_F(ActorOrdersTest, AMoveLastsAsLongAsTheNavigatorsOrder)
{
    actor.MoveTo(enemy.GetTransform(), true);
    Step();
    EXPECT_EQ(actor.State(), Moving);
    navigator.Stop();
    Step();
    EXPECT_EQ(actor.State(), Waiting);

    actor.MoveTo(Ahead, true);
    navigator.SetUnstucking(false);
    EXPECT_EQ(actor.State(), Moving);
    navigator.SetUnstucking(true);
    EXPECT_EQ(actor.State(), Waiting);
}

TEST_F(ActorOrdersTest, ALookStopsAMoveAndTurnsOnlyForADegreeOrMore)
{
    actor.MoveTo(Aside, false);
    // 0.05 aside at a distance of 5 is about 0.57 degrees, too little to turn for, yet the call
    // returns true and still clears the move order. One unit up at the same distance is about 11.3
    // degrees.
    EXPECT_TRUE(actor.LookAt({0.05f, 0, 5}, true));
    EXPECT_EQ(actor.State(), Waiting);
    EXPECT_EQ(navigator.Order, "");
    actor.LookAt({0, 1, 5}, true);
    EXPECT_EQ(actor.State(), LookingAt) << "the height counts";
}

TEST_F(ActorOrdersTest, WhoMayNotWalkTurnsInstead)
{
    action.Constraint = ActionMovementConstraint::Position;
    Begin(ActionStep::Executing);
    EXPECT_TRUE(actor.MoveTo(Aside, false));
    EXPECT_EQ(navigator.Order, "look");

    action.Constraint = ActionMovementConstraint::All;
    EXPECT_FALSE(actor.MoveTo(Aside, false));

    action.Interruption = ActionSelfInterruptionMode::OnMove;
    // An action that gives way to a move goes to Recovering and is let go at once, whereas
    // InterruptAction leaves a recovering action current.
    EXPECT_TRUE(actor.MoveTo(Aside, false));
    EXPECT_EQ(navigator.Order, "move");
    EXPECT_EQ(action.Step(), ActionStep::Recovering);
    EXPECT_FALSE(actor.HasCurrentAction());

    Apply(actor, {.Root = true});
    actor.MoveTo(Aside, false);
    EXPECT_EQ(actor.State(), LookingAt);
}

TEST_F(ActorOrdersTest, AMoveDropsAPendingActionUnlessTheActionItselfOrdersIt)
{
    Begin(ActionStep::PreExecuting);
    {
        // The braces end this scope before the second move, which therefore counts as an order
        // from outside the action.
        const auto scope = actor.AllowControl();
        actor.MoveTo(Aside, false);
    }
    EXPECT_TRUE(actor.IsPreExecutingAction());

    actor.Stop(false);
    Note(actor.StateChanged, "state");
    Note(actor.StatsChanged, "stats");
    actor.MoveTo(Aside, false);
    EXPECT_EQ(action.Step(), ActionStep::None);
    EXPECT_EQ(Journal(), "state stats");
}

TEST_F(ActorOrdersTest, HandsItsSpeedAndSlowCostToTheNavigator)
{
    // The multiplier does not raise the speed above its base of 3, so 1.5 changes nothing. With
    // the modifier the speed is 3 * (1 + 1.0) * 0.5 = 3 again, while the turn speed takes the
    // modifier alone: 300 * 2 = 600.
    actor.SetMovementSpeedMultiplier(1.5f);
    EXPECT_EQ(navigator.MoveSpeed(), 3.0f);
    actor.SetMovementSpeedMultiplier(0.5f);
    Apply(actor, {.MovementSpeedAddP = 1.0f});
    EXPECT_EQ(navigator.MoveSpeed(), 3.0f);
    EXPECT_EQ(navigator.TurnSpeed(), 600.0f);
    actor.SetAmphibianIntensity(1.4f);
    EXPECT_FLOAT_EQ(navigator.SlowCost(), 0.5f);
}

TEST_F(ActorOrdersTest, MeasuresOnTheGroundPlane)
{
    enemy.GetTransform().SetPosition({3, 7, 4});
    EXPECT_FLOAT_EQ(actor.DistanceXZTo(enemy, true), 5.0f);
    // `false` measures between the edges: 5 less the actor's radius of 0.5 and the enemy's 0.3. A
    // bare transform has no radius, which gives 4.5, and a point inside the actor's own radius
    // gives 0 instead of a negative distance.
    EXPECT_FLOAT_EQ(actor.DistanceXZTo(enemy, false), 4.2f);
    EXPECT_FLOAT_EQ(actor.DistanceXZTo(enemy.GetTransform(), false), 4.5f);
    EXPECT_EQ(actor.DistanceXZTo({0.1f, 9, 0}, false), 0.0f);
    EXPECT_EQ(actor.SqrDistanceXZTo(enemy), 25.0f);
    EXPECT_NEAR(actor.AngleXZTo(enemy), 36.87f, 0.01f);
    EXPECT_EQ(actor.AngleXZTo({0, 9, 0}), 0.0f);

    // An angle equal to the range is already outside it.
    actor.Stats().AttackAngularRange = actor.AngleXZTo(enemy);
    EXPECT_FALSE(actor.IsFacing(enemy));
    actor.Stats().AttackAngularRange += 0.01f;
    EXPECT_TRUE(actor.IsFacing(enemy));
}

TEST_F(ActorOrdersTest, SightRunsOneUnitAboveTheGround)
{
    const auto isBlocked = [&] {
        return actor.IsLineOfSightBlockedByObstacle(Ahead, Layer::MaskObstaclePhysicHigh(), 0.1f);
    };
    // The line is 0.1 thick and runs at height 1, so its lower edge is at 0.9: a wall of 0.85
    // passes below it and one of 0.95 does not. The wall at 6 stands behind the target at 5.
    BuildWall(2.0f, 0.85f);
    BuildWall(6.0f);
    EXPECT_FALSE(isBlocked());
    BuildWall(3.0f, 0.95f);
    EXPECT_TRUE(isBlocked());
}

TEST_F(ActorOrdersTest, GatesTestCooldownFatigueMinimumRangeAndTheTarget)
{
    action.Cooldown = 0.0f;
    EXPECT_FALSE(actor.ExecuteAction(action, enemy)) << "only NaN is ready";
    EXPECT_TRUE(actor.Attack(enemy)) << "tried";
    EXPECT_FALSE(actor.HasCurrentAction());

    action.Cooldown = NaN;
    action.Cost = 1.0f;
    actor.SetSP(0.0f);
    EXPECT_FALSE(actor.CanExecuteAction(action));
    EXPECT_TRUE(actor.CanExecuteAction(other));

    // At 0.49 even a target on the actor's own spot passes. At 0.5 the ground distance of 0.99
    // less the radius of 0.5 leaves 0.49, which is too near, and the height of 5 does not add to
    // it.
    other.Nearest = 0.49f;
    EXPECT_TRUE(actor.CanExecuteAction(other, Vectors::Zero));
    other.Nearest = 0.5f;
    EXPECT_FALSE(actor.CanExecuteAction(other, {0, 5, 0.99f}));
    EXPECT_TRUE(actor.ExecuteAction(other, actor)) << "no range to itself";

    Apply(enemy, {.Invulnerability = true});
    EXPECT_FALSE(actor.CanExecuteAction(other, enemy));
    Apply(actor, {.Silence = true});
    EXPECT_FALSE(actor.ExecuteAction(other));
    EXPECT_FALSE(actor.AimAbility(other, Ahead, false));
}

TEST_F(ActorOrdersTest, IgnoringControlLetsABusyActorAttackButNeverADisarmedOne)
{
    EXPECT_TRUE(actor.CanAttack(enemy));
    Begin(ActionStep::Executing);
    EXPECT_FALSE(actor.CanAttack(enemy));
    EXPECT_FALSE(actor.Attack(enemy));
    EXPECT_TRUE(actor.CanAttack(enemy, true));
    Apply(actor, {.Disarm = true});
    EXPECT_FALSE(actor.CanAttack(enemy, true));
}

TEST_F(ActorOrdersTest, ANewActionReplacesAPendingOneAndIsAbsorbedByARunningOne)
{
    using Mode = ActionSelfInterruptionMode;
    const struct {
        ActionStep Step;
        Mode Interruption;
        bool IsReplaced;
        ActionStep StepAfter;
    } cases[] = {
        {ActionStep::PreExecuting, Mode::None, true, ActionStep::None},
        {ActionStep::Aiming, Mode::None, false, ActionStep::Aiming},
        {ActionStep::Executing, Mode::Manual, false, ActionStep::Executing},
        {ActionStep::Executing, Mode::OnMove, true, ActionStep::Recovering},
        {ActionStep::Recovering, Mode::OnMove, false, ActionStep::Recovering},
    };
    for (const auto& test : cases) {
        action.Interruption = test.Interruption;
        Begin(test.Step);
        // The call returns true even when the running action absorbs the new one, so the result
        // does not tell which action is current.
        EXPECT_TRUE(actor.ExecuteAction(other, Ahead));
        EXPECT_EQ(actor.CurrentAction(), test.IsReplaced ? &other : &action) << NameOf(test.Step);
        EXPECT_EQ(action.Step(), test.StepAfter);
        // Both actions go back to None, or the next case would begin with one of them still
        // current.
        action.SetStep(ActionStep::None);
        other.SetStep(ActionStep::None);
    }
}

TEST_F(ActorOrdersTest, AnExecutionCostsStaminaAndHoldsItsRegeneration)
{
    action.Cost = 3.0f;
    Note(actor.ActionStepChanged, "actor");
    Note(battle.ActionStepChanged, "battle");
    Begin(ActionStep::Executing);
    // ExecuteAction and SetStep each announce a step, the actor before the battle.
    EXPECT_EQ(Journal(), "actor battle actor battle");
    EXPECT_EQ(actor.TargetCharacter(), &enemy);
    EXPECT_EQ(actor.LatestActionExecutionEndTime(), Infinity);
    // The cost of 3 leaves 2 of 5 stamina, and an execution without an end holds it there. The
    // delay of 2 seconds starts with Recovering: nothing has come back after 1.9 seconds,
    // something has after 2.1.
    Run(3.0f);

    action.SetStep(ActionStep::Recovering);
    EXPECT_EQ(actor.LatestActionExecutionEndTime(), Time::Now());
    Run(1.9f);
    EXPECT_EQ(actor.SP(), 2.0f);
    Run(0.2f);
    EXPECT_GT(actor.SP(), 2.0f);

    action.SetStep(ActionStep::None);
    EXPECT_FALSE(actor.HasCurrentAction());
}

TEST_F(ActorOrdersTest, AnInterruptionCanBeResistedAndLeavesAnExecutionRecovering)
{
    Begin(ActionStep::PreExecuting);
    EXPECT_TRUE(actor.InterruptAction(false));
    EXPECT_FALSE(actor.HasCurrentAction());

    Begin(ActionStep::Executing);
    Apply(actor, {.ResistInterruption = true});
    EXPECT_FALSE(actor.InterruptAction(false));
    EXPECT_TRUE(actor.IsExecutingAction());
    EXPECT_TRUE(actor.InterruptAction(true));
    EXPECT_EQ(action.Step(), ActionStep::Recovering);
    EXPECT_TRUE(actor.HasCurrentAction());

    Apply(actor, {.Disable = true});
    EXPECT_FALSE(actor.HasCurrentAction());
}

TEST_F(ActorOrdersTest, AimingDropsAPendingActionAndEndsInAnExecutionOrAStop)
{
    Begin(ActionStep::PreExecuting);
    other.Cast = 1.0f;
    EXPECT_TRUE(actor.AimAbility(other, Ahead, false));
    EXPECT_TRUE(actor.IsAiming());
    EXPECT_TRUE(actor.IsCasting());
    EXPECT_EQ(action.Step(), ActionStep::PreExecuting) << "dropped, not ended";

    EXPECT_TRUE(actor.StopAiming());
    EXPECT_FALSE(actor.StopAiming());
    actor.AimAbility(other, Ahead, false);
    actor.ExecuteAction(other, Ahead);
    EXPECT_TRUE(actor.IsPreExecutingAction());
}

TEST_F(ActorOrdersTest, OnlyTheStartOfACastNeedsAClearLine)
{
    action.Cast = 1.0f;
    SceneObject& wall = BuildWall(2.0f);
    Begin(ActionStep::PreExecuting);
    Step();
    EXPECT_FALSE(actor.IsCasting());

    wall.SetActive(false);
    Step();
    // The wall is back after the cast has begun and no longer matters, but a move order still ends
    // the cast.
    wall.SetActive(true);
    Step();
    EXPECT_TRUE(actor.IsCasting());

    navigator.Order = "move";
    Step();
    EXPECT_FALSE(actor.IsCasting());
}

}  // namespace
}  // namespace battle::actor_test
