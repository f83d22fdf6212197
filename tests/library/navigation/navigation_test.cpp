/*
 * Checks the navigation service: building and clearing the mesh, sampling points, calculating
 * paths and serving queued requests. Single tests ask the Navigation instance directly, while the
 * crowd tests let walkers follow their paths at several frame rates. The scene has to be complete
 * before Map.Build, because the build turns colliders and markers into separate layers for walking
 * and flying.
 */
#include "engine/navigation/nav_obstacle.h"
#include "library/navigation/dummy_navigator.h"
#include "library/navigation/navigation_nav_mesh_ignore.h"
#include "navigation_fixture.h"

namespace library {
namespace {

using namespace engine;
using support::Near;

class NavigationTest : public NavigationFixture {
protected:
    static bool IsWalkable(Vector3 point, bool isFlying = false, NavigatorSize size = NavigatorSize::Small)
    {
        NavHit hit;
        // The reach of 0.1 makes this a test of the point itself, not of the nearest mesh around
        // it.
        return Navigation::Instance().SamplePosition(point, hit, size, isFlying, 0.1f);
    }
};

TEST_F(NavigationTest, IsReadyOnlyBetweenABuildAndAClear)
{
    Navigation& navigation = Navigation::Instance();
    const auto sample = [&](Vector3 point) { return navigation.SamplePosition(point, NavigatorSize::Small, true, 5); };
    EXPECT_FALSE(navigation.IsEnabled());
    // Without a mesh the point comes back unchanged, height included.
    EXPECT_EQ(sample({3, 1.5f, 2}), Vector3(3, 1.5f, 2));

    Map.Build();
    EXPECT_TRUE(navigation.IsEnabled());
    EXPECT_TRUE(Near(sample({3, 1.5f, 2}), {3, 0, 2}));
    // The edge at 14.5 is 2.5 away, within the reach of 5.
    EXPECT_TRUE(Near(sample({17, 0, 2}), {14.5f, 0, 2}));
    // Nothing is within reach of this one, so it keeps x and z but loses its height.
    EXPECT_EQ(sample({50, 1, 2}), Vector3(50, 0, 2));

    navigation.Clear();
    NavHit hit;
    EXPECT_FALSE(navigation.IsEnabled());
    EXPECT_FALSE(navigation.SamplePosition({3, 0, 2}, hit, NavigatorSize::Small, false, 5));
    // A failed sample still writes the hit, with infinite x and z, so callers must look at the
    // result first.
    EXPECT_EQ(hit.Position, Vector3(Infinity, 0, Infinity));
    EXPECT_THAT(support::ErrorOf([] { IsWalkable({}, false, NavigatorSize{3}); }),
                testing::HasSubstr("agentRadiusType"));
}

TEST_F(NavigationTest, MarkersDecideWhatShapesEachLayer)
{
    // Both obstacles are disabled so that neither carves, and the results show the build alone.
    // The static flag decides: the plain wall blocks, the static one is left out.
    Map.AddWall(-10, 0, 2, 2).AddComponent<NavObstacle>().SetEnabled(false);
    SceneObject& staticObstacle = Map.AddWall(-5, 0, 2, 2);
    staticObstacle.AddComponent<NavObstacle>().SetEnabled(false);
    staticObstacle.SetStatic(true);
    Map.AddWall(0, 0, 2, 2).AddComponent<NavigationNavMeshIgnore>();
    SceneObject& pit = AddPit(6, 0, 4, 2);
    Map.Build();

    for (bool isFlying : {false, true}) {
        EXPECT_FALSE(IsWalkable({-10, 0, 0}, isFlying));
        EXPECT_TRUE(IsWalkable({-5, 0, 0}, isFlying));
        EXPECT_TRUE(IsWalkable({0, 0, 0}, isFlying));
        EXPECT_EQ(IsWalkable({6, 0, 0}, isFlying), isFlying);
    }
    // The pit's ground box grows by a quarter unit on each side: 4 * 1.125 = 4.5 and 2 * 1.25 =
    // 2.5.
    EXPECT_EQ(pit.GetComponentInChildren<BoxCollider>()->Size(), Vector3(1.125f, 1, 1.25f));
    // The wall ends at z = 1 and a small agent keeps 0.5 away, so 1.6 is free for it but too close
    // for a large one.
    EXPECT_TRUE(IsWalkable({-10, 0, 1.6f}));
    EXPECT_FALSE(IsWalkable({-10, 0, 1.6f}, false, NavigatorSize::Large));
}

TEST_F(NavigationTest, TheFlightLayerIsRaisedInEachCollidersOwnFrame)
{
    Map.Build();
    NavPath path;
    const auto flightHeight = [&] {
        Navigation::Instance().CalculatePath({0, 0, 0}, {5, 0, 0}, path, NavigatorSize::Medium, true);
        return path.Corners.at(1).y;
    };
    EXPECT_NEAR(flightHeight(), 4, 1e-4f);
    // Doubling the root's height doubles the flight height from 4 to 8, because the raise is made
    // in local units.
    Map.Root().SetLocalScale({1, 2, 1});
    Map.Build();
    EXPECT_NEAR(flightHeight(), 8, 1e-4f);
}

TEST_F(NavigationTest, ANavigatorsSlowCostHoldsForItsOwnPathsOnly)
{
    Map.AddSlowGround(0, -7, 5, 8);
    Map.Build();
    Navigation& navigation = Navigation::Instance();
    DummyNavigator& navigator = Make<DummyNavigator>();
    navigator.SetPositionCenter({0, 0, -14});

    // At its default cost the navigator goes straight over the slow ground. The plain query after
    // it takes the detour, so the navigator's cost was not left behind for others.
    EXPECT_EQ(navigation.CalculatePath(navigator, {0, 0, 0}).Corners.size(), 2u);
    NavPath path;
    navigation.CalculatePath({0, 0, -14}, {0, 0, 0}, path, NavigatorSize::Small, false);
    EXPECT_GT(path.Corners.size(), 2u);
    navigator.SetSlowCost(5);
    EXPECT_GT(navigation.CalculatePath(navigator, {0, 0, 0}).Corners.size(), 2u);
}

TEST_F(NavigationTest, RequestsWaitForABuildAndSkipDestroyedNavigators)
{
    CharacterControllerNavigator& walker = Map.AddWalker({0, 0, 0});
    CharacterControllerNavigator& doomed = Map.AddWalker({5, 0, 0});
    Navigation& navigation = Navigation::Instance();
    int evaluations = 0;
    walker.PathChanged.Add(walker, [&] {
        // Only the first evaluation asks again; otherwise every one would cause another, and the
        // queue is worked off within the step.
        if (++evaluations == 1)
            navigation.RequestCalculation(walker);
    });
    walker.MoveTo({0, 0, 10}, true);
    doomed.MoveTo({5, 0, 10}, true);
    Run(0.5f);
    // The queue still holds this navigator's request when the build makes it possible to serve it.
    DestroyNow(doomed.GetObject());
    EXPECT_EQ(evaluations, 0);

    Map.Build();
    Step();
    EXPECT_EQ(evaluations, 4) << "three that waited, and one made during the step";
}

class CrowdTest : public NavigationFixture, public testing::WithParamInterface<int> {};

TEST_P(CrowdTest, CrossesWallsAPitAndSlowGround)
{
    // The walls leave openings on opposite sides, and goals are mirrored in x, so the walkers have
    // to weave and cross each other's way. Layers, speeds and slow costs vary with i to mix the
    // crowd.
    Map.AddWall(-6, -6, 18, 1);
    Map.AddWall(9, 7, 12, 1);
    AddPit(3, 0, 10, 4);
    Map.AddSlowGround(-8, 3, 6, 6);
    Map.Build();

    struct Traveller {
        Ref<Navigator> Walker;
        Vector3 Goal;
    };
    std::vector<Traveller> crowd;
    for (int i = 0; i < 12; ++i) {
        const float x = 2.0f * static_cast<float>(i) - 11.0f;
        Navigator& walker =
            Map.AddWalker({x, 0, -12}, i % 2 ? "CharacterPhysic.Default" : "CharacterPhysic.PassCharacter");
        walker.SetMoveSpeed(4.0f + static_cast<float>(i % 5));
        walker.SetSlowCost(i % 3 ? 1.0f : 5.0f);
        crowd.push_back({walker, {-x, 0, 12}});
    }
    // The straight line from z = -4 to 4 crosses the pit, so any sideways drift means that the
    // flyer used the walking layer.
    Navigator& flyer = Map.AddWalker({5, 0, -4}, "CharacterPhysic.PassCharacterPitObstacle");
    flyer.SetIsFlying(true);
    crowd.push_back({flyer, {5, 0, 4}});
    for (const Traveller& traveller : crowd)
        traveller.Walker->MoveTo(traveller.Goal, true);

    float greatestHeight = 0;
    float flyersDetour = 0;
    // Runs every frame, so it also records the extremes on the way and not just at the end.
    const auto haveArrived = [&] {
        flyersDetour = std::max(flyersDetour, std::abs(flyer.PositionCenter().x - 5));
        for (const Traveller& traveller : crowd)
            greatestHeight = std::max(greatestHeight, std::abs(traveller.Walker->PositionCenter().y));
        return std::ranges::none_of(crowd,
                                    [](const Traveller& traveller) { return traveller.Walker->IsUpdatingMove(); });
    };
    EXPECT_TRUE(RunUntil(haveArrived, 20, 1.0f / static_cast<float>(GetParam())));
    for (const Traveller& traveller : crowd)
        EXPECT_TRUE(Near(traveller.Walker->PositionCenter(), traveller.Goal, 0.1f));
    EXPECT_LT(greatestHeight, 0.001f);
    EXPECT_LT(flyersDetour, 0.01f);
}

TEST_P(CrowdTest, GoesRoundACarvingCharacter)
{
    Map.Build();
    const float frameTime = 1.0f / static_cast<float>(GetParam());
    Navigator& sentry = Map.AddWalker({-3, 0, 0});
    sentry.SetCarve(true);
    sentry.MoveTo({0, 0, 0}, true);
    // Long enough to walk 3 units at speed 5 and then stand, since a moving walker does not carve.
    Run(1.5f, frameTime);

    // Only its path can keep this one away: it does not collide with characters.
    Navigator& walker = Map.AddWalker({0, 0, -6}, "CharacterPhysic.PassCharacter");
    const auto nearestApproach = [&](Vector3 goal) {
        float nearest = Infinity;
        walker.MoveTo(goal, true);
        EXPECT_TRUE(RunUntil(
            [&] {
                nearest = std::min(nearest, Distance(walker.PositionCenter(), sentry.PositionCenter()));
                return !walker.IsUpdatingMove();
            },
            5, frameTime));
        return nearest;
    };
    EXPECT_GT(nearestApproach({0, 0, 6}), 0.55f);
    sentry.SetCarve(false);
    // The way back is the counter-check: without the hole the path leads through the sentry. At 20
    // frames a second the samples lie 0.25 apart, so the nearest is at most 0.125 off.
    EXPECT_LT(nearestApproach({0, 0, -6}), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(FramesASecond, CrowdTest, testing::Values(20, 60, 300), testing::PrintToStringParamName());

}  // namespace
}  // namespace library
