/*
 * Builds navigation meshes from simple solids and checks the answers to nearest-point and path
 * queries, then the obstacles, links and agents that work on top of them. The fixture starts with
 * a ground slab; a test adds sources, calls BuildMesh and then asks through Sample and Path. These
 * queries are static and see the active meshes that match the agent type in the shared Filter, so
 * sources must be complete before the build, while filter changes count from the next query.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_settings.h"
#include "engine/navigation/nav_source.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/rendering/mesh.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using support::Near;

class NavMeshTest : public support::EngineTest {
protected:
    static constexpr float Radius = 0.5f;

    // The slab is 1 thick and centred at -0.5, so its top is at y = 0 and it reaches from -20 to
    // 20 in x and z.
    NavMeshTest() { AddBox({0, -0.5f, 0}, {40, 1, 40}); }

    // The reference points into the Sources vector and holds until the next box is added, which
    // may move the elements.
    NavSource& AddBox(Vector3 center, Vector3 size, Vector3 angles = Vectors::Zero)
    {
        return Sources.emplace_back(NavSource{.LocalToWorld = ComposeMatrix(center, FromEuler(angles), size)});
    }

    // The volume is a centre and half extents. Its zero height does not limit y: the platform at y
    // = 6 is found in such a volume. Dropping the returned handle leaves the mesh active;
    // Deactivate takes it away.
    NavMeshHandle BuildMesh(int agentType = 0, float radius = Radius, Bounds volume = {Vectors::Zero, {20, 0, 20}})
    {
        NavMesh mesh(agentType);
        mesh.Build({.Radius = radius}, Sources, volume);
        return mesh.Activate();
    }

    // The success flag is not needed, since a miss shows in the hit itself as an infinite
    // Position.x.
    NavHit Sample(Vector3 position, float distance = 20) const
    {
        NavHit hit;
        NavMesh::Sample(position, distance, Filter, hit);
        return hit;
    }

    NavPath Path(Vector3 from, Vector3 to) const
    {
        NavPath path;
        const bool isFound = NavMesh::FindPath(from, to, Filter, path);
        // A partial path counts as found, so the result is false for an invalid path alone. The
        // check runs for each query made through this helper.
        EXPECT_EQ(isFound, path.Status != NavPathStatus::Invalid);
        return path;
    }

    /// The least of `measure` along the path.
    template <class Measure>
    static float Least(const NavPath& path, Measure measure)
    {
        // Tests 201 evenly spaced points on each segment, both ends included. A path with fewer
        // than two corners yields Infinity.
        float least = Infinity;
        for (std::size_t i = 1; i < path.Corners.size(); ++i) {
            for (int step = 0; step <= 200; ++step)
                least = std::min(least, measure(Lerp(path.Corners[i - 1], path.Corners[i], step / 200.0f)));
        }
        return least;
    }

    OffMeshLink& AddLink(Vector3 start, Vector3 end)
    {
        OffMeshLink& link = Make<OffMeshLink>();
        link.SetEnds(&SceneObject::Create("Start").GetTransform(), &SceneObject::Create("End").GetTransform());
        link.Start()->SetPosition(start);
        link.End()->SetPosition(end);
        return link;
    }

    std::vector<NavSource> Sources;
    // Agent type 0 with every area bit set.
    NavFilter Filter{0, ~0u};
};

TEST_F(NavMeshTest, OpenGroundIsCrossedStraightAtItsTrueHeight)
{
    // Column 3 holds the translation. A lift of 0.03 must come back in the corners, so heights may
    // not be rounded to a coarse grid.
    Sources[0].LocalToWorld[3].y += 0.03f;
    NavMeshHandle handle = BuildMesh();

    const NavPath path = Path({-17, 1, -15}, {18, 0, 11});
    EXPECT_EQ(path.Status, NavPathStatus::Complete);
    ASSERT_EQ(path.Corners.size(), 2u);
    EXPECT_TRUE(Near(path.Corners[0], {-17, 0.03f, -15}));
    EXPECT_TRUE(Near(path.Corners[1], {18, 0.03f, 11}));

    handle.Deactivate();
    EXPECT_THAT(Path({0, 0, 0}, {1, 0, 0}).Corners, testing::IsEmpty());
}

TEST_F(NavMeshTest, EveryShapeIsSolidAlsoWhenMirrored)
{
    Mesh& pyramid = Assets::Create<Mesh>();
    // The base reaches 2 from the centre. Like the other shapes it doubles to 4 at ground level
    // under the scale below, so one expected distance serves them all.
    pyramid.SetVertices(std::vector<Vector3>{{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}, {0, 9, 0}});
    pyramid.SetTriangles(std::array{0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0});
    const NavSource shapes[] = {{.Shape = NavShape::Box, .Size = {4, 12, -4}},
                                {.Shape = NavShape::Sphere, .Radius = 2},
                                {.Shape = NavShape::Capsule, .Radius = 2, .Height = 12},
                                {.Shape = NavShape::ConvexMesh, .Geometry = pyramid}};
    for (NavSource shape : shapes) {
        SCOPED_TRACE(static_cast<int>(shape.Shape));
        // One negative scale axis flips the winding of the triangles; the box adds a negative size
        // of its own.
        shape.LocalToWorld = ComposeMatrix({1, 0, 1}, NoRotation, {-2, 2, 2});
        // Keeps the ground and drops the shape of the previous round.
        Sources.resize(1);
        Sources.push_back(shape);
        NavMeshHandle handle = BuildMesh();
        // Sampling from below favours the ground over the top of the shape, so the hit lies beside
        // the solid.
        EXPECT_NEAR(Sample({1, -5, 1}).Position.y, 0, 1e-4f);
        EXPECT_NEAR(Distance(Sample({1, -5, 1}).Position, {1, 0, 1}), 4 + Radius, 0.35f);
        // Without this the mesh of the previous shape would stay active in the next round, because
        // the handle going out of scope does not end it.
        handle.Deactivate();
    }
}

TEST_F(NavMeshTest, SampleIsTheNearestPointInSpaceWithinTheVolume)
{
    // The top is at y = 6 and spans 3 each way, of which 2.5 is walkable after the agent's radius.
    AddBox({0, 5.5f, 0}, {6, 1, 6});
    BuildMesh(0, Radius, {Vectors::Zero, {10, 0, 10}});

    EXPECT_TRUE(Near(Sample({1, 2, 1}).Position, {1, 0, 1}));
    EXPECT_TRUE(Near(Sample({1, 4, 1}).Position, {1, 6, 1}));
    // The platform edge is about 2.7 away, from 2.5 across and 1 up, while the ground is 5 below.
    EXPECT_TRUE(Near(Sample({5, 5, 0}).Position, {2.5f, 6, 0}));
    // The volume ends at 10 and the radius takes 0.5 off. That point is 5.5 away, so the limit of
    // 5 in the next query finds nothing.
    EXPECT_TRUE(Near(Sample({15, 0, 0}, Infinity).Position, {9.5f, 0, 0}));
    EXPECT_EQ(Sample({15, 0, 0}, 5).Position.x, Infinity);
    EXPECT_EQ(Sample({NaN, 0, 0}).Position.x, Infinity);
    EXPECT_EQ(Path({1, 0, 1}, {-1, 6, 0}).Status, NavPathStatus::Partial);
}

TEST_F(NavMeshTest, WhatLiesOutsideTheVolumeLeavesItsHeightsAlone)
{
    // The box covers 99 to 101 in x and z, well outside the volume, so its depth must not disturb
    // the ground's height.
    AddBox({100, -3000, 100}, {2, 2, 2});
    NavMeshHandle handle = BuildMesh();
    EXPECT_TRUE(Near(Sample({1, 1, 1}).Position, {1, 0, 1}));

    handle.Deactivate();
    Sources.erase(Sources.begin());
    BuildMesh();
    EXPECT_EQ(Sample({1, 1, 1}, Infinity).Position.x, Infinity) << "nothing is in the volume";
}

TEST_F(NavMeshTest, RampsAreClimbedAndCliffsAreNot)
{
    AddBox({10, 1, 0}, {10, 2, 10});
    NavMeshHandle handle = BuildMesh();
    EXPECT_EQ(Path({-10, 0, 0}, {10, 2, 0}).Status, NavPathStatus::Partial);

    handle.Deactivate();
    const float slope = std::atan(0.25f);
    // The ramp runs 8 in x, from -3 to 5, and rises 8 × 0.25 = 2, meeting the platform's edge
    // exactly. Dividing by the cosine makes up for the length lost to the tilt.
    AddBox({1, 1, 0}, {8.0f / std::cos(slope), 0, 4}, {0, 0, slope * RadiansToDegrees});
    BuildMesh();
    EXPECT_EQ(Path({-10, 0, 0}, {10, 2, 0}).Status, NavPathStatus::Complete);
    EXPECT_NEAR(Sample({1, 1, 0}).Position.y, 1, 0.02f);
}

TEST_F(NavMeshTest, PathsAmongObstaclesKeepClearAndShort)
{
    RandomGenerator random(3);
    std::vector<Bounds> boxes;
    for (int i = 0; i < 36; ++i) {
        const int row = i / 6, column = i % 6;
        // Places are 5 apart and shift by at most 0.7, so two boxes of half width 0.8 leave a gap
        // of at least 5 - 1.4 - 1.6 = 2. An agent of radius 0.5 always fits through.
        const Vector2 place = Vector2(column - 2.5f, row - 2.5f) * 5.0f + random.InsideUnitCircle() * 0.7f;
        boxes.push_back({{place.x, 0, place.y}, {0.8f, 3, 0.8f}});
        AddBox(boxes.back().Center, boxes.back().Size());
    }
    BuildMesh();
    const auto clearance = [&](Vector3 point) {
        float least = Infinity;
        for (const Bounds& box : boxes)
            least = std::min(least, Distance(point, box.ClosestPoint(point)));
        return least;
    };

    for (int i = 0; i < 30; ++i) {
        const Vector3 from(random.Range(-18.0f, 18.0f), 0, -18);
        const Vector3 to(random.Range(-18.0f, 18.0f), 0, 18);
        const NavPath path = Path(from, to);
        ASSERT_EQ(path.Status, NavPathStatus::Complete);
        // Between corners the line may cut 0.2 into the clearance; the corners themselves get the
        // tighter limit below.
        EXPECT_GT(Least(path, clearance), Radius - 0.2f);
        float length = 0;
        for (std::size_t corner = 1; corner < path.Corners.size(); ++corner) {
            length += Distance(path.Corners[corner - 1], path.Corners[corner]);
            EXPECT_GT(clearance(path.Corners[corner]), Radius - 0.01f) << "a character could not reach this corner";
        }
        EXPECT_LT(length, 1.15f * Distance(from, to));
    }
}

TEST_F(NavMeshTest, AnUnreachableGoalGivesTheWayToTheNearestPoint)
{
    AddBox({0, 0, 0}, {40, 6, 1});
    BuildMesh();
    for (float x : {-17.0f, -5.0f, 2.0f, 13.0f}) {
        const NavPath path = Path({0, 0, -15}, {x, 0, 3});
        EXPECT_EQ(path.Status, NavPathStatus::Partial);
        // The wall's near face is at z = -0.5 and the radius moves the walkable edge to -1. The
        // nearest reachable point to the goal lies straight across from it.
        EXPECT_TRUE(Near(path.Corners.back(), {x, 0, -1}));
    }
    // This goal is 20 past the edge of the ground, where there is no mesh to aim for, so the path
    // is invalid rather than partial.
    EXPECT_EQ(Path({0, 0, -15}, {0, 0, 40}).Status, NavPathStatus::Invalid);
}

TEST_F(NavMeshTest, FiltersPriceAndMaskAreas)
{
    // The patch is flush with the ground and covers 1 to 7 in x and z; the later source decides
    // the area there.
    AddBox({4, -0.5f, 4}, {6, 1, 6}).Area = 1;
    BuildMesh();
    const auto offCenter = [&] {
        return Least(Path({4, 0, -3}, {4, 0, 11}), [](Vector3 p) { return Distance(p, {4, 0, 4}); });
    };

    EXPECT_LT(offCenter(), 0.1f);
    Filter.Costs[1] = 10;
    // Going straight costs 6 × 10 inside the patch, so the way round wins and stays about 3 from
    // the centre.
    EXPECT_GT(offCenter(), 2.9f);
    // The mask admits area 0 alone. An area border is not shrunk by the radius, hence a distance
    // of 3 and not 3.5.
    Filter = NavFilter(0, 1);
    EXPECT_NEAR(Sample({4, 0, 4}).Distance, 3, 0.01f);
}

TEST_F(NavMeshTest, ObstaclesCarveEveryAgentTypeAtOnceWhileEnabled)
{
    BuildMesh(0, 0.5f);
    BuildMesh(1, 1.5f);
    NavObstacle& obstacle = Make<NavObstacle>();
    obstacle.SetRadius(1);
    const Vector3 whereFourTilesMeet(-4, 0, -4);
    obstacle.GetTransform().SetPosition(whereFourTilesMeet);

    // The hole reaches the obstacle's radius plus the agent's: 1 + 0.5 here and 1 + 1.5 for the
    // other agent type.
    EXPECT_NEAR(Sample(whereFourTilesMeet).Distance, 1.5f, 0.25f);
    Filter.AgentType = 1;
    EXPECT_NEAR(Sample(whereFourTilesMeet).Distance, 2.5f, 0.25f);

    obstacle.GetTransform().SetPosition({5, 0, 5});
    // No frame has run since the move, yet the old hole is closed and the new one is cut: queries
    // see obstacle changes at once.
    EXPECT_LT(Sample(whereFourTilesMeet).Distance, 0.001f);
    EXPECT_GT(Path({0, 0, 5}, {10, 0, 5}).Corners.size(), 2u);
    obstacle.SetEnabled(false);
    EXPECT_EQ(Path({0, 0, 5}, {10, 0, 5}).Corners.size(), 2u);
}

TEST_F(NavMeshTest, AnyNumberOfObstaclesCarvesInOneFrame)
{
    BuildMesh();
    std::vector<Vector3> places;
    for (int i = 0; i < 144; ++i) {
        // Centres are 3 apart and each hole reaches about 1, so lanes about 1 wide remain for the
        // path below.
        places.emplace_back(3 * (i % 12) - 16, 0, 3 * (i / 12) - 16);
        Make<NavObstacle>().GetTransform().SetPosition(places.back());
    }
    for (const Vector3& place : places)
        ASSERT_NEAR(Sample(place).Distance, 1, 0.25f);
    EXPECT_EQ(Path({-18, 0, -18}, {19, 0, 10}).Status, NavPathStatus::Complete);
}

TEST_F(NavMeshTest, LinksJoinWhatTheMeshDoesNot)
{
    AddBox({0, 0, -4}, {40, 6, 1});
    BuildMesh();
    OffMeshLink& link = AddLink({3, 0, -6}, {3, 0, -2});

    const NavPath path = Path({0, 0, -10}, {0, 0, 10});
    // The four corners are the start, both ends of the link and the goal.
    ASSERT_EQ(path.Corners.size(), 4u);
    EXPECT_TRUE(Near(path.Corners[1], {3, 0, -6}));
    EXPECT_TRUE(Near(path.Corners[2], {3, 0, -2}));
    // A link works both ways until SetTwoWay says otherwise.
    EXPECT_EQ(Path({0, 0, 10}, {0, 0, -10}).Status, NavPathStatus::Complete);

    link.SetTwoWay(false);
    EXPECT_EQ(Path({0, 0, 10}, {0, 0, -10}).Status, NavPathStatus::Partial);
    link.End()->SetPosition({5, 0, -2});
    Step();
    EXPECT_TRUE(Near(Path({0, 0, -10}, {0, 0, 10}).Corners.at(2), {5, 0, -2}));
    link.SetEnabled(false);
    EXPECT_EQ(Path({0, 0, -10}, {0, 0, 10}).Status, NavPathStatus::Partial);
}

TEST_F(NavMeshTest, AnAgentWalksStopsCrossesALinkAndWarps)
{
    AddBox({0, 0, 3}, {40, 6, 1});
    BuildMesh();
    AddLink({3, 0, 1}, {3, 0, 5});
    NavAgent& agent = Make<NavAgent>();
    const Transform& body = agent.GetTransform();
    const Vector3 goal(0, 0, 8);

    ASSERT_TRUE(agent.SetDestination(goal));
    Run(0.5f);
    agent.SetStopped(true);
    const Vector3 stop = body.Position();
    Run(0.5f);
    // The goal lies straight ahead at x = 0, so moving sideways shows that the agent is heading
    // for the link at x = 3.
    EXPECT_GT(stop.x, 0.5f);
    EXPECT_EQ(body.Position(), stop);

    agent.SetStopped(false);
    // Setting the same destination again at each check must neither fail nor hold the agent up,
    // even while it crosses the link.
    EXPECT_TRUE(RunUntil([&] { return agent.SetDestination(goal) && Distance(body.Position(), goal) < 0.001f; }));

    EXPECT_FALSE(agent.Warp({50, 0, 0}));
    EXPECT_TRUE(agent.Warp({-5, 0.3f, -5}));
    Run(0.5f);
    // The warp puts the agent on the ground despite the 0.3 offset, and the former goal no longer
    // pulls it away.
    EXPECT_TRUE(Near(body.Position(), {-5, 0, -5}));
}

TEST_F(NavMeshTest, OnlySolidLiveCollidersOnTheLayersAreCollected)
{
    // Each child but the first breaks one condition, so a wrong extra source points to the rule
    // that failed.
    Transform& root = Build(R"({"children": {
        "Kept": {"position": [1, 2, 3], "components": {"SphereCollider": {"_radius": 2}}},
        "Trigger": {"components": {"BoxCollider": {"_isTrigger": true}}},
        "Off": {"components": {"BoxCollider": {"enabled": false}}},
        "Inactive": {"active": false, "components": {"BoxCollider": {}}},
        "Other layer": {"layer": "UI", "components": {"BoxCollider": {}}},
        "Character": {"components": {"CharacterController": {}}},
        "Ignored": {"children": {"Inner": {"components": {"BoxCollider": {}}}}}}})")
                          .GetTransform();

    const Ref<Transform> ignored[] = {root.Find("Ignored"), nullptr};
    // The ground from the fixture is gone afterwards, so collecting replaces the list. The null
    // entry is skipped, and ignoring a transform covers its children.
    CollectNavSources(root, LayerMask::Of(0), 2, ignored, Sources);
    ASSERT_EQ(Sources.size(), 1u);
    EXPECT_EQ(Sources[0].Radius, 2);
    EXPECT_EQ(Sources[0].Area, 2);
    EXPECT_EQ(Vector3(Sources[0].LocalToWorld[3]), Vector3(1, 2, 3));
}

}  // namespace
}  // namespace engine
