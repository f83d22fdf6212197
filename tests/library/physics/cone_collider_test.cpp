/*
 * Checks the wedge-shaped mesh that a cone collider generates, first by its vertices and then
 * through physics queries. Setters rebuild the mesh at once, so queries follow without a step.
 */
#include "library/physics/cone_collider.h"

#include "engine/physics/physics.h"
#include "engine/rendering/mesh.h"
#include "library/register.h"
#include "support/physics_test.h"

namespace library {
namespace {

using namespace engine;
using support::Near;

class ConeColliderTest : public support::PhysicsTest {
protected:
    ConeColliderTest() : PhysicsTest(RegisterLibrary) {}

    static const Mesh& MeshOf(const ConeCollider& cone) { return *cone.RequireComponent<MeshCollider>().SharedMesh(); }
    static bool Covers(Vector3 point) { return Physics::CheckSphere(point, 0.05f); }
};

TEST_F(ConeColliderTest, BuildsAWedgeAlongItsAxis)
{
    const Mesh& mesh = MeshOf(Make<ConeCollider>());
    ASSERT_EQ(mesh.Vertices().size(), 8u);
    // The defaults are 30 degrees and radius 2: 2 * sin 15 = 0.5176 and 2 * cos 15 = 1.9319.
    EXPECT_TRUE(Near(mesh.Vertices()[1], {-0.5176f, 0.5f, 1.9319f}));
    EXPECT_TRUE(Near(mesh.Vertices()[6], {0, -0.5f, 2}));
    EXPECT_EQ(mesh.Triangles(), (std::vector{2, 1, 0, 3, 2, 0, 6, 4, 5, 7, 4, 6, 0, 1, 5, 1, 2, 6,
                                             2, 3, 7, 3, 0, 4, 0, 5, 4, 1, 6, 5, 2, 7, 6, 3, 4, 7}));

    auto& turned =
        Build<ConeCollider>(R"({"components": {"ConeCollider": {"_direction": "ZAxis", "_center": [1, 0, 0]}}})");
    EXPECT_TRUE(Near(MeshOf(turned).Vertices()[2], {1, -2, 0.5f}));
}

TEST_F(ConeColliderTest, CoversItsSectorEvenWhenFlatOrAFullCircle)
{
    auto& cone = Make<ConeCollider>();
    // The sides run at 45 degrees, so at x = 2 the border lies at z = 2.
    cone.Set(90, 4);
    EXPECT_TRUE(Covers({2, 0, 2.2f}));
    EXPECT_FALSE(Covers({2, 0, 1.8f}));
    cone.SetAngle(0);
    EXPECT_TRUE(Covers({0, 0, 3}));
    EXPECT_FALSE(Covers({0.1f, 0, 3}));
    cone.SetAngle(360);
    EXPECT_TRUE(Covers({0, 0, -3.9f}));
    // This point is 4.24 away, outside the radius of 4.
    EXPECT_FALSE(Covers({3, 0, 3}));
}

TEST_F(ConeColliderTest, OnlyAChangeRebuildsAndMakesItATriggerAgain)
{
    auto& cone = Make<ConeCollider>();
    cone.SetTrigger(false);
    // Equal to the defaults, and the next radius differs by less than the tolerance, so neither
    // rebuilds. A real change does, and undoes SetTrigger(false).
    cone.Set(30, 2);
    cone.SetRadius(2.0000005f);
    EXPECT_FALSE(cone.IsTrigger());
    cone.SetRadius(3);
    EXPECT_TRUE(cone.IsTrigger());
}

}  // namespace
}  // namespace library
