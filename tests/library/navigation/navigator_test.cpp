/*
 * Checks the two navigators that do not steer a CharacterController: a dummy that stays where it
 * is, and one that hands its orders to a NavAgent. The second stays disabled until a mesh exists,
 * so most of its tests call BuildAndWake before giving orders.
 */
#include "engine/navigation/nav_agent.h"
#include "library/navigation/dummy_navigator.h"
#include "library/navigation/nav_mesh_agent_navigator.h"
#include "navigation_fixture.h"

namespace library {
namespace {

using namespace engine;
using support::Near;

using DummyNavigatorTest = NavigationFixture;

TEST_F(DummyNavigatorTest, IgnoresOrdersButTurnsAndPredictsItsOwnPlace)
{
    DummyNavigator& dummy = Make<DummyNavigator>();
    dummy.SetPositionCenter({1, 2, 3});
    dummy.MoveTo({9, 0, 9}, true);
    dummy.WarpTo({9, 0, 9}, NoRotation);
    Step();
    EXPECT_EQ(dummy.GetPredictedPosition(2), Vector3(1, 2, 3));

    dummy.SetDirection({3, 5, 4});
    // A direction with no horizontal part is ignored, so the one before it stays, flattened and
    // normalised to (0.6, 0, 0.8).
    dummy.SetDirection({0, 0.001f, 0});
    EXPECT_TRUE(Near(dummy.GetDirection(), {0.6f, 0, 0.8f}));
    dummy.SetDirection({0.001f, 1, 0});
    EXPECT_TRUE(Near(dummy.GetDirection(), Vectors::Right));
}

class AgentNavigatorTest : public NavigationFixture {
protected:
    bool Arrives(Vector3 goal)
    {
        return RunUntil([&] { return Distance(Walker.PositionCenter(), goal) < 0.01f; });
    }

    void BuildAndWake()
    {
        Map.Build();
        // Gives the waiting routine time to notice the mesh and enable the agent.
        Step(2);
    }

    NavMeshAgentNavigator& Walker = Make<NavMeshAgentNavigator>();
};

TEST_F(AgentNavigatorTest, WaitsForTheMeshThenWalksRoundWalls)
{
    Map.AddWall(0, 3, 6, 1);
    // The order is kept until the mesh is there. The agent follows a path even though false is
    // passed.
    Walker.MoveTo({0, 0, 6}, false);
    Run(0.2f);
    EXPECT_FALSE(Walker.IsEnabled());
    EXPECT_FALSE(Walker.GetComponent<NavAgent>()->IsEnabled());

    BuildAndWake();
    Run(1);
    EXPECT_TRUE(Walker.IsMoving());
    EXPECT_GT(std::abs(Walker.PositionCenter().x), 1);
    EXPECT_EQ(Walker.GetPredictedPosition(1), Walker.PositionCenter());
    EXPECT_TRUE(Arrives({0, 0, 6}));
}

TEST_F(AgentNavigatorTest, TheWaitEndsWithTheNavigator)
{
    const int waiting = Routines::RunningCount();
    // The routine waiting for the mesh must not outlive its navigator, or the count would stay the
    // same.
    DestroyNow(Walker.GetObject());
    Step(2);
    EXPECT_EQ(Routines::RunningCount(), waiting - 1);
}

TEST_F(AgentNavigatorTest, MovesAgainAfterAStop)
{
    BuildAndWake();
    Walker.MoveTo({0, 0, 6}, true);
    Run(0.5f);
    Walker.Stop();
    Run(0.5f);
    EXPECT_FALSE(Walker.IsMoving());
    Walker.MoveTo({3, 0, 0}, true);
    EXPECT_TRUE(Arrives({3, 0, 0}));
}

TEST_F(AgentNavigatorTest, NeitherAWarpNorAPauseCountsAsSpeed)
{
    BuildAndWake();
    // A jump of about 7 units in one frame would show as a huge speed if it were counted.
    Walker.WarpTo({5, 0, 5}, NoRotation);
    Step();
    Time::SetScale(0);
    Step(2);
    Time::SetScale(1);
    Step();
    EXPECT_TRUE(Near(Walker.PositionCenter(), {5, 0, 5}));
    EXPECT_NEAR(Walker.ActualSpeed(), 0, 0.001f);
}

TEST_F(AgentNavigatorTest, LooksWithoutWalkingAndDropsADestroyedTarget)
{
    BuildAndWake();
    SceneObject& target = SceneObject::Create("Target");
    // The height of 3 must not tilt the look direction.
    target.GetTransform().SetPosition({5, 3, 0});
    Walker.LookAt(target.GetTransform(), true);
    Run(0.6f);
    EXPECT_TRUE(Near(Walker.GetDirection(), Vectors::Right));
    EXPECT_EQ(Walker.PositionCenter(), Vectors::Zero);

    Walker.MoveTo(target.GetTransform(), true);
    // Destroyed before the first step, so the navigator meets an empty target at once.
    DestroyNow(target);
    Step(2);
    EXPECT_EQ(Walker.TargetPosition(), Vectors::Zero);
}

}  // namespace
}  // namespace library
