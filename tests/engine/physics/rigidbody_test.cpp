/*
 * Lets cubes fall, collide and get pushed, and compares their poses after a number of physics
 * steps with simple mechanics. Tests change transforms, scale and switches between steps, and the
 * simulation has to take these over at its next step. Fifty steps make one second, which turns
 * speeds into distances. Contacts are compared with a tolerance because resting bodies may sink in
 * slightly.
 */
#include "engine/physics/rigidbody.h"

#include "support/physics_test.h"

namespace engine {
namespace {

using support::Near;

class RigidbodyTest : public support::PhysicsTest {
protected:
    // The collider keeps its default size, a cube of side 1, so a body resting on the ground has
    // its center at 0.5.
    Rigidbody& PlaceCube(Vector3 position)
    {
        return Place<BoxCollider>(position).GetObject().AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, BodiesFallAndStackAsTheirLayersSay)
{
    PlaceGround();
    Rigidbody& lower = PlaceCube({0, 1, 0});
    Rigidbody& upper = PlaceCube({0, 2.5f, 0});
    // The ghost falls through both stacked cubes but not through the ground, and so ends at the
    // same place as the lower one.
    Rigidbody& ghost = PlaceCube({0, 4, 0});
    ghost.GetObject().SetLayer(Ghost);
    Rigidbody& kinematic = PlaceCube({5, 4, 0});
    kinematic.SetKinematic(true);
    Rigidbody& offCenter = PlaceCube({10, 4, 0});
    // The collider hangs 1 below the pivot and reaches another 0.5 down, which holds the pivot at
    // 1.5.
    offCenter.GetComponent<BoxCollider>()->SetCenter({2, -1, 0});

    StepPhysics(150);
    EXPECT_TRUE(Near(lower.GetTransform().Position(), {0, 0.5f, 0}, 0.1f));
    EXPECT_TRUE(Near(upper.GetTransform().Position(), {0, 1.5f, 0}, 0.1f));
    EXPECT_TRUE(Near(ghost.GetTransform().Position(), {0, 0.5f, 0}, 0.1f));
    EXPECT_TRUE(Near(kinematic.GetTransform().Position(), {5, 4, 0}));
    EXPECT_TRUE(Near(offCenter.GetTransform().Position(), {10, 1.5f, 0}, 0.1f));
}

TEST_F(RigidbodyTest, FollowsATeleportARescaleAndTheLossOfItsGround)
{
    BoxCollider& ground = PlaceGround();
    Transform& cube = PlaceCube({0, 0.5f, 0}).GetTransform();
    StepPhysics(10);
    cube.SetPosition({7, 1, 0});
    cube.SetLocalScale(Vector3(0.5f));
    StepPhysics(100);
    EXPECT_TRUE(Near(cube.Position(), {7, 0.25f, 0}, 0.03f));

    // A body without extent must keep falling, and one that has come to rest must notice that its
    // ground is gone. Free fall covers about 4.9 in the second that follows.
    cube.SetLocalScale(Vectors::Zero);
    ground.SetEnabled(false);
    StepPhysics(50);
    EXPECT_LT(cube.Position().y, -4.0f);
}

TEST_F(RigidbodyTest, AnExplosionPushesInTheActivatingCallWhateverTheMass)
{
    Rigidbody& body = PlaceCube({1.5f, 0, 0});
    body.SetMass(50);
    body.SetUseGravity(false);
    body.SetVelocity({9, 9, 9});
    body.GetObject().SetActive(false);
    StepPhysics(5);

    body.GetObject().SetActive(true);
    // At 1.5 of a radius of 3, half the strength remains: 5. The lift acts as if the origin were 2
    // lower, so the direction is (1.5, 2) / 2.5 = (0.6, 0.8) and the push (3, 4). Neither the mass
    // nor the velocity set before the deactivation enters into it.
    body.AddExplosion(10, Vectors::Zero, 3, 2);
    // This origin is 7.5 away, outside its radius, and adds nothing.
    body.AddExplosion(10, {9, 0, 0}, 3);
    EXPECT_TRUE(Near(body.Velocity(), {3, 4, 0}));
    StepPhysics(50);
    EXPECT_TRUE(Near(body.GetTransform().Position(), {4.5f, 4, 0}));
}

TEST_F(RigidbodyTest, LeavesAnOverlapNoFasterThanItsLimit)
{
    PlaceGround();
    Rigidbody& body = PlaceCube({0, 0.05f, 0});
    body.SetMaxDepenetrationVelocity(1);
    StepPhysics(10);
    // Ten steps last 0.2 seconds, so a limit of 1 lifts the cube from 0.05 to 0.25, still short of
    // its resting height of 0.5.
    EXPECT_NEAR(body.GetTransform().Position().y, 0.25f, 0.03f);
}

}  // namespace
}  // namespace engine
