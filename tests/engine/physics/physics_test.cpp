/*
 * Checks the scene queries of Physics and the separation of convex shapes beneath them. The query
 * tests place colliders and ask at once, without a physics step, so changes to poses, layers and
 * switches have to be seen by the next query. Expected distances follow from plain geometry. The
 * last test needs no scene: it computes the same separation in two ways and compares them.
 */
#include "engine/physics/physics.h"

#include "engine/math/random.h"
#include "engine/physics/convex_shape.h"
#include "engine/rendering/mesh.h"
#include "support/allocation_count.h"
#include "support/physics_test.h"

namespace engine {
namespace {

using support::Near;
using QueryTest = support::PhysicsTest;

// Bits 0, 1 and 2 of i choose the sign of x, y and z: i = 5 has bits 0 and 2 set and gives (x, -y,
// z).
std::vector<Vector3> Corners(Vector3 halfSize)
{
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(halfSize * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
    return corners;
}

TEST_F(QueryTest, RaysHitEveryKindOfShapeOnItsSurface)
{
    // The negative size must act as its absolute value, putting the front face at z = 4.
    PlaceBox({0, 0, 5}, {-2, 2, 2});
    // A sphere stays round under uneven scale and takes the largest absolute factor: 0.5 * 4 = 2,
    // so the ray along its axis hits after 5 - 2 = 3.
    Place<SphereCollider>({10, 0, 5}).GetTransform().SetLocalScale({1, -4, 1});
    Place<CapsuleCollider>({20, 0, 5}).SetHeight(4);
    PlaceBox({30, 0, 5}, {2, 2, 2}, {0, 45, 0});
    Mesh& cube = Assets::Create<Mesh>();
    // The mesh gets points but no triangles, so the collider has to do with the points alone.
    cube.SetVertices(Corners(Vectors::One));
    Place<MeshCollider>({40, 0, 5}).SetSharedMesh(&cube);
    PlaceBox({50, 0, 5}, {2, 2, 0});

    const float diagonal = std::sqrt(0.5f);
    // The capsule's upper cap is centered at y = 1.5. A ray at 1.8 passes 0.3 above that and meets
    // the cap sqrt(0.25 - 0.09) = 0.4 before its middle, at 4.6. The turned box has its edge 2 *
    // diagonal = 1.414 in front of its center, and half a unit aside the surface lies 0.5 deeper.
    const struct {
        Vector3 Origin;
        float Distance;
        Vector3 Normal;
    } cases[] = {
        {{0.99f, 0.99f, 0}, 4.0f, Vectors::Back}, {{10, 0, 0}, 3.0f, Vectors::Back},
        {{20, 1.8f, 0}, 4.6f, {0, 0.6f, -0.8f}},  {{30.5f, 0, 0}, 5.5f - 2 * diagonal, {diagonal, 0, -diagonal}},
        {{40.5f, 0.2f, 0}, 4.0f, Vectors::Back},  {{50, 0, 0}, 5.0f, Vectors::Back},
    };
    for (const auto& ray : cases) {
        SCOPED_TRACE(ray.Origin.x);
        // The direction has length 7, yet the distance must come back in world units.
        const auto hit = Physics::Raycast(ray.Origin, {0, 0, 7}, Infinity);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->Distance, ray.Distance, 0.001f);
        EXPECT_TRUE(Near(hit->Normal, ray.Normal, 0.002f));
        EXPECT_TRUE(Near(hit->Point, ray.Origin + Vectors::Forward * ray.Distance, 0.002f));
        EXPECT_FALSE(Physics::Raycast(ray.Origin, Vectors::Forward, ray.Distance - 0.01f));
    }
    EXPECT_FALSE(Physics::Raycast({1.01f, 0, 0}, Vectors::Forward, 10));
    // This ray starts inside the mesh and finds nothing, not even the far side.
    EXPECT_FALSE(Physics::Raycast({40, 0, 5}, Vectors::Forward, 10));
}

TEST_F(QueryTest, ARayPassesOverWhatItStartsInOrIsToldToIgnore)
{
    PlaceBox({0, 0, 0}, {1, 1, 1});
    BoxCollider& near = PlaceBox({0, 0, 3}, {1, 1, 1});
    BoxCollider& far = PlaceBox({0, 0, 6}, {1, 1, 1});
    // A miss becomes an empty CastHit, so the result is then null and can be compared like a
    // collider.
    const auto first = [](LayerMask mask = LayerMask::All(), Triggers triggers = Triggers::Include) {
        return Physics::Raycast(Vectors::Zero, Vectors::Forward, 10, mask, triggers).value_or(CastHit()).Collider.Get();
    };

    EXPECT_EQ(first(), &near);
    EXPECT_FALSE(Physics::Raycast({0, 0, 2}, Vectors::Zero, 10));
    // The origin lies exactly on the near face of the box at z = 3, but a ray without length hits
    // nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 2.5f}, Vectors::Forward, 0));
    near.SetTrigger(true);
    EXPECT_EQ(first(), &near);
    EXPECT_EQ(first(LayerMask::All(), Triggers::Ignore), &far);
    far.GetObject().SetLayer(Ground);
    EXPECT_EQ(first(LayerMask::Of(Ground)), &far);
    near.SetEnabled(false);
    EXPECT_EQ(first(), &far);
    far.GetObject().SetActive(false);
    EXPECT_EQ(first(), nullptr);
}

TEST_F(QueryTest, SeesAMoveOfAnAncestorAtOnceAndSurvivesAPoseThatIsNoNumber)
{
    Transform& parent = SceneObject::Create("Parent").GetTransform();
    Place<SphereCollider>({1, 0, 0}).GetTransform().SetParent(&parent);
    EXPECT_TRUE(Physics::CheckSphere({1, 0, 0}, 0.1f));

    // A collider at NaN stays in the scene during the checks and must neither match nor spoil the
    // answers about the other sphere.
    Place<SphereCollider>(Vector3(NaN));
    // Both radii add up to 0.6, so a move of 0.7 only just leaves the old place, while 20 goes far
    // beyond it.
    for (float z : {0.7f, 20.0f}) {
        parent.SetPosition({0, 0, z});
        EXPECT_FALSE(Physics::CheckSphere({1, 0, 0}, 0.1f));
        EXPECT_TRUE(Physics::CheckSphere({1, 0, z}, 0.1f));
    }
}

TEST_F(QueryTest, SweepsHaveTheirWidth)
{
    BoxCollider& around = PlaceBox({0, 0, 0}, {1, 1, 1});
    BoxCollider& far = PlaceBox({0, 0, 10}, {40, 4, 1}, {0, 30, 0});
    BoxCollider& post = PlaceBox({0.9f, 0, 4}, {1, 4, 1});

    // The post's edge is at x = 0.4 and z = 3.5. A sphere of radius 0.5 reaches it sqrt(0.25 -
    // 0.16) = 0.3 early, at 3.2, and one of radius 0.39 slips past. The box around the start is
    // passed over.
    const auto grazed = Physics::SphereCast(Vectors::Zero, 0.5f, Vectors::Forward, 5);
    ASSERT_TRUE(grazed);
    EXPECT_NEAR(grazed->Distance, 3.2f, 0.001f);
    EXPECT_FALSE(Physics::SphereCast(Vectors::Zero, 0.39f, Vectors::Forward, 5));

    std::array<CastHit, 4> hits;
    // Unlike the single cast, this one reports what it starts in, at distance 0, and orders the
    // hits by distance. The post is met at 3.5 - 0.5 = 3.
    ASSERT_EQ(Physics::BoxCastAll(Vectors::Zero, Vector3(0.5f), NoRotation, Vectors::Forward, 100, hits), 3);
    EXPECT_EQ(hits[0].Collider, &around);
    EXPECT_EQ(hits[0].Distance, 0.0f);
    EXPECT_EQ(hits[1].Collider, &post);
    EXPECT_NEAR(hits[1].Distance, 3.0f, 0.001f);
    EXPECT_TRUE(Near(hits[1].Normal, Vectors::Back));
    EXPECT_TRUE(Near(hits[2].Normal, -far.GetTransform().Forward()));
}

TEST_F(QueryTest, OverlapsKeepTheNearestAndAllocateNothing)
{
    std::vector<Ref<Collider>> row;
    // Spheres are created from far to near, so keeping the first ones found would give the wrong
    // three.
    for (int i = 0; i < 100; ++i)
        row.emplace_back(Place<SphereCollider>({100 - i, 0, 0}));

    std::array<Ref<Collider>, 3> found;
    const auto query = [&] {
        Physics::Raycast(Vectors::Zero, Vectors::Right, 200);
        return Physics::OverlapSphere(Vectors::Zero, 50, found);
    };
    EXPECT_EQ(query(), 3);
    EXPECT_THAT(found, testing::ElementsAre(row[99], row[98], row[97]));
    // The bounding boxes overlap the sphere at x = 1, but the centers are about 1.51 apart and the
    // radii add up to only 1.4.
    EXPECT_EQ(Physics::OverlapSphere({0, 0.8f, 0.8f}, 0.9f, found), 0);
    EXPECT_EQ(support::CountAllocations(query), 0);
}

TEST(ConvexShapeTest, TheClosedFormsAgreeWithTheGeneralSearch)
{
    RandomGenerator random(3);
    // Describes the same solid by its turned corners and marks it as a hull. The shape is taken by
    // value, so the original keeps its own kind.
    const auto asHull = [](ConvexShape shape) {
        for (Vector3 corner : Corners(shape.HalfSize))
            shape.Points.push_back(shape.Axes * corner);
        shape.Type = ConvexShape::Kind::Hull;
        return shape;
    };
    const auto draw = [&](ConvexShape::Kind kind, bool isUpright) {
        // Multiplying by Up keeps only the turn about the vertical axis, so an upright shape may
        // turn but not tilt.
        const Vector3 degrees = random.InsideUnitSphere() * 180.0f * (isUpright ? Vectors::Up : Vectors::One);
        ConvexShape shape{
            kind, random.InsideUnitSphere() * 3.0f, glm::mat3_cast(FromEuler(degrees)), {1.0f, 0.7f, 1.5f}};
        if (kind == ConvexShape::Kind::Capsule)
            shape.MakeCapsule(0.4f, 3.0f, Vectors::One);
        return shape;
    };

    for (int i = 0; i < 600; ++i) {
        // Of each three rounds, one compares freely turned capsules, one an upright capsule with
        // an upright box, and one two upright capsules.
        const bool isUpright = i % 3 != 0;
        const ConvexShape a = draw(ConvexShape::Kind::Capsule, isUpright);
        const ConvexShape b = draw(i % 3 == 1 ? ConvexShape::Kind::Box : ConvexShape::Kind::Capsule, isUpright);
        const Separation general = Separate(b, asHull(a));
        ASSERT_NEAR(Separate(a, b).Distance, general.Distance, 0.002f) << i;
        // The normal depends on the order of the arguments, so it is taken from (b, a) like the
        // general result, while the distance must be the same either way.
        ASSERT_TRUE(Near(Separate(b, a).Normal, general.Normal, 0.03f)) << i;
    }
}

}  // namespace
}  // namespace engine
