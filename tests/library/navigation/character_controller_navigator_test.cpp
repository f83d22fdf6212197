/*
 * Checks how a walker driven by a CharacterController carries out orders to move, look, warp and
 * fall. The fixture puts one walker at the origin; a test shapes the map, builds the mesh where a
 * path is needed, gives an order and steps frames until the order ends or time runs out. Walls and
 * pits added after Map.Build stay unknown to the paths, which one test relies on. Expected
 * distances assume 60 frames a second and a speed of 5 unless a test sets its own.
 */
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/off_mesh_link.h"
#include "library/navigation/navigation_off_mesh_link.h"
#include "navigation_fixture.h"

namespace library {
namespace {

using namespace engine;
using support::Near;

class WalkerTest : public NavigationFixture {
protected:
    Vector3 Position() const { return Walker.PositionCenter(); }
    bool RunOrder(float seconds = 10)
    {
        // False means that time ran out with the order still active.
        return RunUntil([&] { return !Walker.IsUpdatingMove(); }, seconds);
    }

    /// From z = 2 to z = 5.
    NavigationOffMeshLink& AddLink()
    {
        // The trigger of radius 2 around z = 3.5 encloses both ends, and standing inside it is
        // enough to give the walker this link.
        return Build<NavigationOffMeshLink>(R"({"position": [0, 0, 3.5],
            "components": {"OffMeshLink": {"_start": "./Start", "_end": "./End"},
                           "CapsuleCollider": {"_isTrigger": true, "_radius": 2}, "NavigationOffMeshLink": {}},
            "children": {"Start": {"position": [0, 0, -1.5]}, "End": {"position": [0, 0, 1.5]}}})");
    }

    CharacterControllerNavigator& Walker = Map.AddWalker(Vectors::Zero, "CharacterPhysic.PassCharacterPitObstacle");
};

TEST_F(WalkerTest, IsInertWithoutAController)
{
    auto& inert = Make<CharacterControllerNavigator>("Inert");
    // Without a controller these calls must do nothing, and no obstacle may be created for the
    // object.
    inert.MoveTo({5, 0, 0}, true);
    inert.WarpTo({5, 0, 0}, NoRotation);
    inert.SetCarve(true);
    EXPECT_FALSE(inert.IsEnabled());
    EXPECT_FALSE(inert.IsUpdatingMove());
    EXPECT_TRUE(inert.IsGrounded());
    EXPECT_EQ(inert.PositionCenter(), Vectors::Zero);
    EXPECT_EQ(Navigation::Instance().ObstaclesTransform().Find("Inert_Obstacle"), nullptr);
}

TEST_F(WalkerTest, ItsObstacleCarvesOnlyWhereItStandsAndDiesWithIt)
{
    // The obstacle lives under the navigation root and not under the walker, so its removal has to
    // be checked separately.
    const Ref<NavObstacle> obstacle =
        Scene::Find("[NAVIGATION]/[Obstacles]/Walker_Obstacle")->GetComponent<NavObstacle>();
    Walker.SetSize(NavigatorSize::Large);
    EXPECT_EQ(obstacle->Radius(), Navigation::Instance().GetAgentRadius(NavigatorSize::Large));
    // The size changes the obstacle and the paths' clearance, but the body keeps the small radius
    // less 0.05.
    EXPECT_FLOAT_EQ(Walker.GetComponent<CharacterController>()->Radius(),
                    Navigation::Instance().GetAgentRadius(NavigatorSize::Small) - 0.05f);

    Walker.MoveTo({0, 0, 2}, false);
    Step(5);
    // Five frames cover at most about 0.4 of the 2 units, so the walker is still under way and
    // must not carve yet.
    Walker.SetCarve(true);
    EXPECT_FALSE(obstacle->IsEnabled());
    Run(1);
    EXPECT_TRUE(obstacle->IsEnabled());
    EXPECT_TRUE(Near(obstacle->GetTransform().Position(), {0, 0, 2}));
    Walker.MoveTo({0, 0, 4}, false);
    Step();
    EXPECT_FALSE(obstacle->IsEnabled());

    Destroy(Walker.GetObject());
    Step();
    EXPECT_FALSE(obstacle);
    EXPECT_EQ(Navigation::Instance().TargetsTransform().ChildCount(), 0);
}

TEST_F(WalkerTest, AStepThatReachesTheDestinationEndsTheOrderThere)
{
    Map.Build();
    // A frame at speed 12 could cover 0.2, more than the 0.15 to the goal, so the motion has to be
    // cut short.
    Walker.SetMoveSpeed(12);
    for (bool usesPathfinding : {false, true}) {
        const Vector3 goal = Position() + Vector3(0, 0, 0.15f);
        Walker.MoveTo(goal, usesPathfinding);
        Step();
        EXPECT_NEAR(Walker.ActualMotion().z, 0.15f, 1e-5f);
        EXPECT_TRUE(Near(Position(), goal));
        EXPECT_FALSE(Walker.IsUpdatingMove());
    }
    // Height does not count towards the distance, and 0.01 to the side counts as having arrived,
    // so the order ends inside MoveTo.
    Walker.MoveTo(Position() + Vector3(0.01f, 5, 0), false);
    EXPECT_FALSE(Walker.IsUpdatingMove());
}

TEST_F(WalkerTest, FacingAwayCostsSpeed)
{
    struct Case {
        bool IsFrozen;
        float Weight;
        float Yaw;
        float ShareOfSpeed;
    };
    // The share of speed is 1 - weight * angle / 180, not below 0. The first case turns 60 degrees
    // in the frame and has 120 left, giving 1 - 120 / 180 = 1 / 3; the frozen ones keep 180,
    // giving 0 for weight 1.5 and 0.5 for weight 0.5.
    for (const Case& test : {Case{false, 1, 60, 1 / 3.0f}, Case{true, 1.5f, 0, 0}, Case{true, 0.5f, 0, 0.5f}}) {
        Walker.SetPositionCenter(Vectors::Zero);
        Walker.SetRotation(NoRotation);
        Walker.SetFreezeRotation(test.IsFrozen);
        Walker.SetSpeedAngularMalusWeight(test.Weight);
        Walker.MoveTo({0, 0, -5}, false);
        Step();
        EXPECT_NEAR(Walker.GetTransform().EulerAngles().y, test.Yaw, 0.01f);
        EXPECT_NEAR(Position().z, -5.0f / 60 * test.ShareOfSpeed, 1e-4f);
        EXPECT_TRUE(Walker.IsTurning());
    }
}

TEST_F(WalkerTest, LookingAndHoldingOnlyTurn)
{
    // About a tenth of a degree off counts as facing the point already.
    Walker.LookAt({0.01f, 0, 5}, true);
    EXPECT_FALSE(Walker.IsUpdatingMove());
    // At 60 degrees a frame, a quarter turn takes two frames.
    Walker.LookAt({5, 0, 0}, true);
    Step();
    EXPECT_TRUE(Walker.IsUpdatingMove());
    Step();
    EXPECT_FALSE(Walker.IsUpdatingMove());
    EXPECT_TRUE(Near(Walker.GetDirection(), Vectors::Right));

    // With false the look order goes on after the walker faces its point, until another order
    // replaces it.
    Walker.LookAt({5, 0, 0}, false);
    EXPECT_FALSE(RunOrder(0.2f));
    // While position is held, a move order only turns the walker and ends once it faces the goal.
    Walker.SetForceHoldPosition(true);
    Walker.MoveTo({-5, 0, 0}, false);
    EXPECT_FALSE(Walker.IsMoving());
    EXPECT_TRUE(RunOrder(0.2f));
    EXPECT_TRUE(Near(Walker.GetDirection(), Vectors::Left));
    EXPECT_TRUE(Near(Position(), Vectors::Zero));
}

TEST_F(WalkerTest, SmoothedYawTakesTheShorterWay)
{
    Walker.SetSmoothRotationTime(0.2f);
    Walker.GetTransform().SetEulerAngles({0, 350, 0});
    Walker.SetRotation(FromEuler(30, 10, 0));
    Step(5);
    // From -10 towards 10 degrees the short way stays within this range; the long way would leave
    // it at once. The pitch of 30 is dropped.
    EXPECT_NEAR(DeltaAngle(0, Walker.GetTransform().EulerAngles().y), 0, 9.5f);
    Run(2);
    EXPECT_LT(Angle(Walker.GetTransform().Rotation(), FromEuler(0, 10, 0)), 0.2f);
}

TEST_F(WalkerTest, APauseLeavesTheSpeedAndTheYawAlone)
{
    Walker.SetSmoothRotationTime(0.5f);
    Walker.MoveTo({10, 0, 0}, false);
    // Short enough for the smoothed turn to be unfinished, so a pause that let it run on would
    // show.
    Run(0.3f);
    const float speed = Walker.ActualSpeed();
    const Quaternion rotation = Walker.GetTransform().Rotation();
    Time::SetScale(0);
    Step(3);
    EXPECT_EQ(Walker.ActualSpeed(), speed);
    EXPECT_EQ(Walker.GetTransform().Rotation(), rotation);
    Time::SetScale(1);
    Step(3);
    EXPECT_NEAR(Walker.ActualSpeed(), 5, 0.01f);
}

TEST_F(WalkerTest, FallsAtALimitedSpeedAndLands)
{
    Walker.SetPositionCenter({0, 40, 0});
    Step(2, 0.02f);
    // Each step of 0.02 s adds 0.3924 to the falling speed, and the motion is that speed times
    // 0.02.
    EXPECT_NEAR(Walker.ActualMotion().y, -2 * 0.3924f * 0.02f, 1e-5f);
    // The limit of 20 is reached after 51 steps, about 10 units down, so the walker is still in
    // the air here.
    Step(60, 0.02f);
    EXPECT_NEAR(Walker.ActualMotion().y, -20 * 0.02f, 1e-5f);
    Run(2);
    EXPECT_TRUE(Walker.IsGrounded());
    EXPECT_TRUE(Near(Position(), Vectors::Zero));
}

TEST_F(WalkerTest, APushWaitsForTheControllerAndAWarpDropsIt)
{
    Map.Build();
    auto& controller = Walker.RequireComponent<CharacterController>();
    controller.SetEnabled(false);
    Walker.SetMotion({1, 0, 0});
    Step();
    controller.SetEnabled(true);
    // The push waited while the controller was off and is applied once, not once per step.
    Step(2);
    EXPECT_TRUE(Near(Position(), {1, 0, 0}));

    Walker.SetMotion({1, 0, 0});
    Walker.WarpTo({0, 3, 20}, FromEuler(0, 90, 0));
    Step(2);
    // The warp lands on the nearest point of the mesh, whose edge is at 14.5. An x of 0 shows that
    // the push is gone.
    EXPECT_TRUE(Near(Position(), {0, 0, 14.5f}));
    EXPECT_TRUE(Near(Walker.GetTransform().Forward(), Vectors::Right));
}

TEST_F(WalkerTest, PredictsAlongItsPath)
{
    Map.AddWall(0, 4, 8, 1);
    Map.Build();
    EXPECT_EQ(Walker.GetPredictedPosition(1), Position());
    Walker.MoveTo({1, 0, 9}, true);
    Run(0.3f);
    // The way round the wall's end is clearly longer than the straight line.
    EXPECT_GT(Walker.PathLength(), Distance(Position(), {1, 0, 9}) + 1);
    // A prediction beyond the end of the path stays at the goal.
    EXPECT_TRUE(Near(Walker.GetPredictedPosition(60), {1, 0, 9}));
    const Vector3 predicted = Walker.GetPredictedPosition(1.5f);
    Run(1.5f);
    EXPECT_TRUE(Near(Position(), predicted, 0.4f));
}

TEST_F(WalkerTest, ALongPathIsFollowedSixteenCornersAtATime)
{
    // Passages on alternate sides cost about two corners a wall, more than sixteen in all, so
    // arriving proves that later corners are fetched on the way.
    for (int i = 0; i < 10; ++i)
        Map.AddWall(i % 2 ? 14.0f : -14.0f, 2.6f * static_cast<float>(i) - 12, 30, 0.6f);
    Map.Build();
    Walker.SetPositionCenter({0, 0, -14});
    Walker.MoveTo({0, 0, 14}, true);
    Step(2);
    EXPECT_EQ(Walker.PathCornerCount(), 15);
    EXPECT_TRUE(RunOrder(20));
    EXPECT_TRUE(Near(Position(), {0, 0, 14}));
}

TEST_F(WalkerTest, ReportsBeingStuckForASecondAtATime)
{
    Map.Build();
    Map.AddWall(0, 1, 20, 1);  // the mesh does not know of it
    std::vector<float> changes;
    Walker.Unstucking.Add(Walker, [&] { changes.push_back(Time::Now()); });
    Walker.SetUsesUnstucking(true);
    Walker.MoveTo({0, 0, 5}, true);
    // The changes alternate between on and off, so the third leaves the walker unstucking.
    ASSERT_TRUE(RunUntil([&] { return changes.size() == 3; }, 3));
    EXPECT_NEAR(changes[0], 0.65f, 0.05f);
    EXPECT_NEAR(changes[1] - changes[0], 1.1f, 0.11f);

    // Stopping does not end the state; switching the feature off does, and it reports that as the
    // fourth change.
    Walker.Stop();
    EXPECT_TRUE(Walker.IsUnstucking());
    Walker.SetUsesUnstucking(false);
    EXPECT_FALSE(Walker.IsUnstucking());
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(WalkerTest, StopsAtTheEndOfAPartialPath)
{
    AddPit(0, 3, 30, 2);
    Map.Build();
    // At speed 0 the order can end only because the walker stands 0.1 from the path's last point
    // at z = 1.5, short of the pit.
    Walker.SetMoveSpeed(0);
    Walker.SetPositionCenter({0, 0, 1.6f});
    Walker.MoveTo({0, 0, 8}, true);
    EXPECT_TRUE(RunOrder(0.1f));
    EXPECT_FALSE(Walker.UsesPathfinding());
}

TEST_F(WalkerTest, DepenetrationGlidesOntoTheMesh)
{
    AddPit(1, 0, 4, 8);
    Map.Build();
    Step();
    Walker.DepenetrateCharacter();
    // The call itself moves the walker only part of the way; the following frames bring it to
    // -1.5, half a unit clear of the pit's edge.
    EXPECT_THAT(Position().x, testing::AllOf(testing::Lt(0), testing::Gt(-0.5f)));
    Run(1);
    EXPECT_TRUE(Near(Position(), {-1.5f, 0, 0}));
}

TEST_F(WalkerTest, CrossesALinkWithoutTurningBack)
{
    AddPit(0, 3.5f, 30, 1.5f);
    NavigationOffMeshLink& link = AddLink();
    Map.Build();
    Walker.SetMoveSpeed(2);
    Walker.SetPositionCenter({-3, 0, 0});
    Walker.MoveTo({-3, 0, 9}, true);
    ASSERT_TRUE(RunUntil([&] { return Position().z > 3; }));
    EXPECT_EQ(Walker.GetOffMeshLink(), &link);
    EXPECT_NEAR(Position().x, 0, 0.1f);
    EXPECT_TRUE(RunOrder());
    EXPECT_EQ(Walker.GetOffMeshLink(), nullptr);

    // The second corner lies almost on the link's start. Before it the walker heads there; once
    // past it the next corner is the link's end, so it never turns back. The index is not limited
    // to the span: one corner still gives 2.
    const Vector3 corners[] = {{0, 0, 0}, {0.02f, 0, 2}, {0, 0, 5}, {0, 0, 9}};
    EXPECT_EQ(link.GetNextCornerIndex(corners, {0, 0, 1}), 1);
    EXPECT_EQ(link.GetNextCornerIndex(corners, {0, 0, 3}), 2);
    EXPECT_EQ(link.GetNextCornerIndex(std::span(corners, 1), {0, 0, 3}), 2);
}

TEST_F(WalkerTest, APooledCharacterForgetsItsLink)
{
    AddLink();
    Walker.SetPositionCenter({0, 0, 3});
    Step(3);
    ASSERT_NE(Walker.GetOffMeshLink(), nullptr);
    Walker.GetObject().SetActive(false);
    EXPECT_EQ(Walker.GetOffMeshLink(), nullptr);
}

TEST_F(WalkerTest, ALinkWithoutEndsRemovesItself)
{
    // The whole object goes, not just the component.
    const Ref<SceneObject> link = Make<NavigationOffMeshLink>().GetObject();
    Step();
    EXPECT_FALSE(link);
    EXPECT_EQ(CountLogged("OffMeshLink not connected. Destroying it..."), 1);
}

}  // namespace
}  // namespace library
