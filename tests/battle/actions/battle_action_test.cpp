/*
 * Tests how a battle action walks, turns, casts, executes, recovers, cools down and settles its
 * aim. The fixture binds a ScriptedAction, whose answers are fields that the tests set, to an
 * actor at the origin; actor and target both carry an OrderLog. Order restarts the action against
 * a target position and takes one step, after which a test reads the action's step, the counted
 * orders or the aim. The actor's step event also fills a list, which shows the order of the steps.
 */
#include "library/navigation/dummy_navigator.h"
#include "library/utils/vector3_utils.h"
#include "support/battle/projectile_test.h"
#include "support/battle/scripted_action.h"
#include "support/library/nav_map.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;
using support::ScriptedAction;
using testing::ElementsAre;

/// Stands still and notes its orders.
class OrderLog final : public library::DummyNavigator {
public:
    // These count orders and not movement. As the actor stays where it is, an action that is out
    // of range keeps asking, and the tests can measure how often.
    int Moves = 0;
    int Looks = 0;
    Vector3 Velocity = Vectors::Zero;

    void MoveTo(Transform&, bool) override { ++Moves; }
    void LookAt(Transform&, bool) override { ++Looks; }
    // Extrapolates in a straight line: a velocity of 0.5 along x over 2 s puts the target 1 unit
    // further along x.
    Vector3 GetPredictedPosition(float time) const override { return PositionCenter() + Velocity * time; }
};

class BattleActionTest : public support::ProjectileTest {
protected:
    BattleActionTest() : ProjectileTest(Register)
    {
        action.SetSource(&actor);
        actor.ActionStepChanged.Add(host, [this] { steps.push_back(action.Step()); });
    }

    // Static because it is handed to the base constructor, before this fixture's own members
    // exist.
    static void Register(TypeRegistry& types)
    {
        RegisterBattle(types);
        types.Add<OrderLog>();
    }

    /// Starts afresh, and takes one look at the target.
    void Order(Vector3 targetPosition)
    {
        // The action may still be under way from an earlier case, so it is put back to None first.
        // The counts are cleared before the order so that they cover this order alone.
        action.SetStep(ActionStep::None);
        target.GetTransform().SetPosition(targetPosition);
        orders.Moves = orders.Looks = 0;
        ASSERT_TRUE(actor.ExecuteAction(action, target));
        Step();
    }

    // The order of these members matters: the navigator and the action below are taken from this
    // actor, and the constructor body then uses both. The radius and the cooldown reduction enter
    // into the numbers that the tests expect.
    BattleActor& actor = SpawnActor(Ally, {}, {R"("Radius": 0.5, "CooldownReduction": 0.2)", R"("OrderLog": {})"});
    BattleActor& target = SpawnActor(Enemy, {0, 0, 3}, {R"("Radius": 0.5)", R"("OrderLog": {})"});
    OrderLog& orders = actor.RequireComponent<OrderLog>();
    ScriptedAction& action = actor.GetObject().AddComponent<ScriptedAction>();
    std::vector<ActionStep> steps;
};

TEST_F(BattleActionTest, WalksThroughItsStepsAndThenWaitsOutItsReducedCooldown)
{
    using enum ActionStep;
    action.Cooldown = 10.0f;
    Order({0, 0, 3});
    EXPECT_TRUE(std::isnan(action.CooldownTimeLeft()));

    action.OnEnd();
    // The second call finds the action already recovering and must change nothing: Recovering is
    // listed once below. The cooldown is 10 less a fifth, which is 8.
    action.OnEnd();
    EXPECT_NEAR(action.CooldownTimeLeft(), 8.0f, 0.001f);
    // Recovery takes 1 s, so the target is still held at 0.9 s and let go by 1.1 s.
    Run(0.9f);
    EXPECT_EQ(action.TargetCharacter(), &target);
    Run(0.2f);
    EXPECT_THAT(steps, ElementsAre(PreExecuting, Executing, Recovering, None));
    EXPECT_EQ(action.TargetCharacter(), nullptr);
    EXPECT_FALSE(actor.HasCurrentAction());
    EXPECT_FALSE(actor.ExecuteAction(action, target));

    // About 6.9 s of the cooldown are left, so taking off 7 ends it.
    action.DecreaseCooldown(7.0f);
    EXPECT_TRUE(actor.ExecuteAction(action, target));
    // No frame has passed since the order, so the action ends before it has executed. It goes
    // straight to None and costs no cooldown.
    action.OnEnd();
    EXPECT_EQ(action.Step(), None);
    EXPECT_TRUE(std::isnan(action.CooldownTimeLeft()));
}

TEST_F(BattleActionTest, ACooldownAtTheStartRunsOnceAndIsForgottenWhenDisabled)
{
    // The initial cooldown is applied on binding, so the binding made by the constructor has to be
    // undone before the flag can take effect.
    action.SetSource(nullptr);
    action.Cooldown = 10.0f;
    action.StartsOnCooldown = true;
    action.SetSource(&actor);
    Run(1.0f);
    // Binding to the same actor again must not restart the cooldown: 10 is reduced to 8, and the
    // second that has passed leaves 7.
    action.SetSource(&actor);
    EXPECT_NEAR(action.CooldownTimeLeft(), 7.0f, 0.02f);

    action.SetEnabled(false);
    action.SetEnabled(true);
    EXPECT_TRUE(std::isnan(action.CooldownTimeLeft()));
}

TEST_F(BattleActionTest, ComesToRestWhenTakenFromItsActorWhetherCurrentOrNot)
{
    for (const bool isCurrent : {true, false}) {
        action.SetSource(&actor);
        Order({0, 0, 3});
        // The actor drops the action here while the action still has its source, which tests that
        // unbinding brings it to rest even when it is not current.
        if (!isCurrent)
            actor.SetCurrentAction(nullptr);
        action.SetSource(nullptr);

        EXPECT_EQ(action.Step(), ActionStep::None);
        EXPECT_FALSE(actor.HasCurrentAction());
        Run(2.0f);
    }
}

TEST_F(BattleActionTest, WalksForRangeAndSightTurnsForFacingAndElseExecutes)
{
    enum class Response { Walk, Turn, Execute };
    using enum Response;
    using enum ActionAimMode;
    struct Case {
        Vector3 Target;
        ActionAimMode Mode;
        bool HoldsPosition;
        Response Expected;
    };
    // The limit lies between 6.4 and 6.6 when aiming at the target, but between 4.4 and 4.6 when
    // aiming in a direction. At (-3, 0, 3) the target is 45 degrees to the side, so the actor
    // turns first. At 0.9 behind, it is nearer than the two radii together, and the action
    // executes even though the turn is still to come.
    const Case cases[] = {
        {{0, 0, 6.4f}, Target, false, Execute},  {{0, 0, 6.6f}, Target, false, Walk},
        {{0, 0, 6.6f}, Target, true, Turn},      {{0, 0, 4.4f}, Direction, false, Execute},
        {{0, 0, 4.6f}, Direction, false, Walk},  {{-3, 0, 3}, Target, false, Turn},
        {{0, 0, -0.9f}, Target, false, Execute}, {{2, 0, 5}, Target, false, Walk},
        {{2, 0, 5}, Target, true, Turn},
    };
    // The high obstacle sits on the line to (2, 0, 5), which passes x = 1.2 at z = 3, and so
    // blocks that sight. The low one stands in front of the targets straight ahead and must not
    // matter.
    AddObstacle({1.2f, 1, 3}, {0.5f, 0.5f});
    AddObstacle({0, 1, 2}, {0.5f, 0.5f}, "ObstaclePhysic.Low");
    action.Sight = ActionLineOfSightConstraint::HighObstacles;

    for (const Case& test : cases) {
        SCOPED_TRACE(&test - cases);
        action.Mode = test.Mode;
        orders.SetForceHoldPosition(test.HoldsPosition);
        Order(test.Target);

        // Walking and turning both leave the action in PreExecuting, so the orders have to tell
        // them apart.
        EXPECT_EQ(action.Step(), test.Expected == Execute ? ActionStep::Executing : ActionStep::PreExecuting);
        EXPECT_EQ(orders.Moves, test.Expected == Walk ? 1 : 0);
        // A target straight ahead needs no look order, which is why the holding case at 6.6 counts
        // as a turn but expects none.
        const bool isFacing = actor.AngleXZTo(test.Target) == 0.0f;
        EXPECT_EQ(orders.Looks, test.Expected == Walk || isFacing ? 0 : 1);
    }
}

TEST_F(BattleActionTest, LooksTenTimesASecondAndGivesUpWhenDisabled)
{
    Order({0, 0, 20});
    Run(1.0f);
    // Counting starts after the first second. The 20 orders in the next 2 s make ten a second.
    orders.Moves = 0;
    Run(2.0f);
    EXPECT_NEAR(orders.Moves, 20, 1);

    StatsModifiers stun;
    stun.Disable = true;
    actor.Stats().ApplyModifiers(stun, 1.0f);
    Step();
    EXPECT_EQ(action.Step(), ActionStep::None);
}

TEST_F(BattleActionTest, ThePlayerLooksInEveryFrameAndShootsInADirectionFromFullRange)
{
    actor.Stats().Team = Player;
    action.Mode = ActionAimMode::Direction;
    Order({0, 0, 20});
    Run(1.0f);
    orders.Moves = 0;
    Step(10);
    EXPECT_EQ(orders.Moves, 10);

    // At 6.4 an ally aiming in a direction would still walk, as the 4.6 case above shows, but the
    // player executes.
    Order({0, 0, 6.4f});
    EXPECT_EQ(action.Step(), ActionStep::Executing);
}

TEST_F(BattleActionTest, SettlesItsAimByItsMode)
{
    // The target moves after the aim has been taken. A direction runs on to 5.5 ahead, a position
    // stays at the old place, and a target is followed. The Target case must stay last, because
    // the check after the loop relies on it.
    const std::pair<ActionAimMode, Vector3> cases[] = {{ActionAimMode::Direction, {0, 0, 5.5f}},
                                                       {ActionAimMode::Position, {0, 0, 3}},
                                                       {ActionAimMode::Target, {1, 0, 4}}};
    for (const auto& [mode, expected] : cases) {
        action.Mode = mode;
        Order({0, 0, 3});
        target.GetTransform().SetPosition({1, 0, 4});
        EXPECT_TRUE(Near(action.TargetPosition(), expected));
    }

    DestroyNow(target.GetObject());
    // With the target gone, the aim keeps its last known place.
    EXPECT_TRUE(Near(action.TargetPosition(), {1, 0, 4}));
}

TEST_F(BattleActionTest, ACastLetsGoOfItsTargetNearItsEndAndThenGoesOffRegardless)
{
    action.Cast = 2.0f;
    action.StopAiming = 0.5f;
    // Progress is set by hand here. The 2 s cast lets go of its target 0.5 s before the end, at
    // 1.5, so 1.4 still holds it and 1.6 does not.
    action.CastProgress = 1.4f;
    Order({0, 0, 3});
    Run(0.3f);
    ASSERT_TRUE(actor.IsCasting());
    EXPECT_EQ(action.TargetCharacter(), &target);

    action.CastProgress = 1.6f;
    Run(0.3f);
    EXPECT_EQ(action.TargetCharacter(), nullptr);
    EXPECT_EQ(action.Step(), ActionStep::PreExecuting);

    // The actor is now far out of range, yet the finished cast executes at the place where the
    // target was let go.
    actor.GetTransform().SetPosition({50, 0, 0});
    action.CastProgress = 2.0f;
    Step();
    EXPECT_EQ(action.Step(), ActionStep::Executing);
    EXPECT_TRUE(Near(action.TargetPosition(), {0, 0, 3}));
}

TEST_F(BattleActionTest, LeadsAMovingTargetByAtMostTwentyDegrees)
{
    action.Mode = ActionAimMode::Position;
    action.Predicts = true;
    action.ReachTime = 2.0f;
    // Over 2 s, a speed of 0.5 shifts the target by 1 at a distance of 3, about 18 degrees, and is
    // led. At 0.6 it is about 22 degrees, and the lead is dropped altogether rather than cut down.
    // Moving straight away changes no angle, so even a lead of 40 is kept.
    const std::pair<Vector3, Vector3> cases[] = {
        {{0.5f, 0, 0}, {1, 0, 3}}, {{0.6f, 0, 0}, {0, 0, 3}}, {{0, 0, 20}, {0, 0, 43}}};

    for (const auto& [velocity, expected] : cases) {
        target.RequireComponent<OrderLog>().Velocity = velocity;
        Order({0, 0, 3});
        EXPECT_TRUE(Near(action.TargetPosition(), expected));
    }
}

TEST_F(BattleActionTest, ScattersItsAimClearOfObstaclesOrElseOntoTheGround)
{
    support::NavMap map;
    map.AddWall(2, 3, 4, 6);
    map.Build();
    action.Mode = ActionAimMode::Position;
    action.AvoidsObstacles = true;

    action.Scatter = {1, 1};
    // The scatter is random, so one try could pass by luck. A circle of 1 around x = -0.5 reaches
    // x = 0.5, and the bound below shows that points on the wall's side are turned down.
    for (int i = 0; i < 10; ++i) {
        Order({-0.5f, 0, 3});
        EXPECT_NEAR(library::Vector3Utils::DistanceXZ(action.TargetPosition(), Where(target)), 1.0f, 0.001f);
        EXPECT_LT(action.TargetPosition().x, -0.19f);
    }

    // With no scatter there is no other point to draw, so the aim at x = 1 is moved out to free
    // ground on the left.
    action.Scatter = {0, 0};
    Order({1, 0, 3});
    EXPECT_LT(action.TargetPosition().x, 0.0f);
}

TEST_F(BattleActionTest, AimingKeepsThePointWithinReachAndSaysWhetherItWouldDo)
{
    action.Range = {2, 5};
    EXPECT_TRUE(action.Aim({9, 0, 0}, false));
    // A distance of 9 is pulled in to 5.5, the range of 5 plus the actor's radius of 0.5, while
    // 5.9 is near enough to stay as it is. At 2.4 the point is short of 2 plus 0.5 and is refused.
    EXPECT_TRUE(Near(action.TargetPosition(), {5.5f, 0, 0}));
    EXPECT_TRUE(action.Aim({5.9f, 0, 0}, false));
    EXPECT_TRUE(Near(action.TargetPosition(), {5.9f, 0, 0}));
    EXPECT_FALSE(action.Aim({2.4f, 0, 0}, false));
    // Several aims in a row enter the Aiming step once.
    EXPECT_THAT(steps, ElementsAre(ActionStep::Aiming));
}

}  // namespace
}  // namespace battle
