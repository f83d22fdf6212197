/*
 * Flies directional projectiles through simulated frames and compares where they stop, how they
 * turn, how their collider grows and how they meet obstacles. The tests build a group from JSON
 * fields, fire it and step the battle until the shot lands or a condition holds. Several tests
 * fire again from the same group, so state left over from an earlier flight would show up. The
 * fixture's list of ends gets true for a premature end and false for a normal one.
 */
#include "battle/projectiles/directional_projectile.h"

#include "engine/physics/collider.h"
#include "support/allocation_count.h"
#include "support/battle/projectile_test.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;
using testing::ElementsAre;

class DirectionalProjectileTest : public support::ProjectileTest {
protected:
    ProjectileGroup MakeShot(std::string_view fields) { return MakeGroup("DirectionalProjectile", {fields}); }
};

TEST_F(DirectionalProjectileTest, FliesUntilItsDistanceOrTimeIsUsedUpAndThenCoasts)
{
    // Speed 6 covers 0.1 per frame at 60 frames a second, and neither limit is a whole number of
    // such steps. The flight still has to end on the exact value: 6 * 0.255 = 1.53. A distance of
    // 0 is a real limit and does not mean unlimited.
    const std::pair<std::string_view, float> cases[] = {
        {R"("_speedOverTime": 6, "_maxDistance": 2.05)", 2.05f},
        {R"("_speedOverTime": 6, "_maxDuration": 0.255)", 1.53f},
        {R"("_speedOverTime": 6, "_maxDistance": 0)", 0.0f},
    };
    for (const auto& [fields, distance] : cases) {
        ProjectileGroup group = MakeShot(fields);
        ProjectileBase& shot = Fire(group);
        ASSERT_TRUE(Land(shot));
        // From the edge of the shooter, and with two frames of coasting before the fade-out stops it.
        EXPECT_TRUE(Near(Where(shot), {0, 0, 0.5f + distance + 0.2f})) << fields;
    }
}

TEST_F(DirectionalProjectileTest, EstimatesItsArrivalOnTheGroundByTheSpeedAfterOneSecond)
{
    const ProjectileGroup group =
        MakeShot(R"("_speedOverTime": [[0, 1], [1, 5], [2, 50]], "PreProjectileDuration": 1)");
    // Height is ignored: the ground distance is sqrt(6 * 6 + 8 * 8) = 10. The curve gives 5 at one
    // second, so the flight takes 10 / 5 = 2, and the pre-phase adds 1.
    EXPECT_FLOAT_EQ(group.Projectile->EvaluateReachTargetTime({0, 0, 0}, {6, 9, 8}), 3.0f);
}

TEST_F(DirectionalProjectileTest, HomesOnlyOnALivingCharacterAndAllocatesNothingOnTheWay)
{
    BattleActor& enemy = SpawnActor(Enemy, {-30, 0, 0});
    ProjectileGroup group = MakeShot(R"("_angularSpeedOverTime": 60)");
    aim = Where(enemy);
    // Both shots get the same aim, off to the side, but only the second has a target character, so
    // the aim point alone must not steer.
    const Transform& straight = Fire(group).GetTransform();
    ProjectileBase& homing = Fire(group, &enemy);

    // The first steps stay outside the count, which covers only the steady flight.
    Step(14);
    EXPECT_EQ(support::CountAllocations([&] { Step(15); }), 0);
    EXPECT_TRUE(Near(straight.Forward(), Vectors::Forward));
    // Half a second at 60 degrees per second turns the heading by 30 degrees towards negative x:
    // sin 30 = 0.5, cos 30 = 0.866.
    EXPECT_TRUE(Near(homing.GetTransform().Forward(), {-0.5f, 0, 0.866f}));

    Damage(enemy, 1000);
    ASSERT_TRUE(RunUntil([&] { return !enemy.IsAlive(); }));
    const Vector3 lastHeading = homing.GetTransform().Forward();
    Step(30);
    EXPECT_TRUE(Near(homing.GetTransform().Forward(), lastHeading));
    EXPECT_EQ(homing.TargetCharacter(), nullptr);
    // The target character is dropped on death, but its last position stays as the target point.
    EXPECT_TRUE(Near(homing.TargetPosition(), aim));
}

TEST_F(DirectionalProjectileTest, StretchesItsColliderOverTheWayBehindIt)
{
    ProjectileGroup group = MakeShot(R"("_speedOverTime": 18)");
    ProjectileBase& shot = Fire(group);
    const BoxCollider& box = shot.RequireComponent<BoxCollider>();

    EXPECT_TRUE(Near(box.Size(), {0.2f, 3, 0.5f}));
    EXPECT_TRUE(Near(box.Center(), {0, 0, -0.15f}));
    Step(10);
    // The front edge stays at 0.1 in both checks: -0.15 + 0.25 and -0.5 + 0.6. Ten frames at speed
    // 18 cover 3 units while the box grows by only 0.7, so its length does not follow the whole
    // flight.
    EXPECT_TRUE(Near(box.Size(), {0.2f, 3, 1.2f}));
    EXPECT_TRUE(Near(box.Center(), {0, 0, -0.5f}));
}

TEST_F(DirectionalProjectileTest, StopsAtAnObstacleOfItsKindAndForgetsItForTheNextFlight)
{
    AddObstacle({0, 0, 2}, {4, 1}, "ObstaclePhysic.Low");
    SceneObject& wall = AddObstacle({0, 0, 5}, {4, 1});
    ProjectileGroup group = MakeShot(R"("_speedOverTime": 20)");

    ProjectileBase& shot = Fire(group);
    ASSERT_TRUE(Land(shot));
    // The low obstacle at 2 is passed. The wall is centred at 5 and 1 deep, so its near face is at
    // 4.5.
    EXPECT_TRUE(Near(Where(shot), {0, 0, 4.5f}));
    EXPECT_TRUE(Near(shot.LatestObstacleHitNormal().value(), Vectors::Back));

    wall.SetActive(false);
    ASSERT_TRUE(Land(Fire(group)));
    // The pool hands out the same instance again, so this reads the second flight, which ended
    // normally without an obstacle.
    EXPECT_FALSE(shot.LatestObstacleHitNormal());
    EXPECT_THAT(ends, ElementsAre(true, false));
}

TEST_F(DirectionalProjectileTest, BouncesAlongItsPlanAndIsStoppedAfterTheLastBounce)
{
    // This obstacle lies across the path, yet the shot neither bounces off it nor stops there.
    AddObstacle({0, 0, 1.5f}, {20, 0.2f}).SetTag("Destructible");
    AddObstacle({0, 0, 3.5f}, {40, 1});
    AddObstacle({0, 0, -3.5f}, {40, 1});
    shooter.GetTransform().SetEulerAngles({0, 45, 0});
    ProjectileGroup twice = MakeShot(R"("_speedOverTime": 30, "_maxDistance": 30, "_maxBounceCount": 2)");

    for (int flight = 0; flight < 2; ++flight) {
        ProjectileBase& shot = Fire(twice);
        ASSERT_TRUE(RunUntil([&] { return shot.GetTransform().Forward().z < 0.0f; }));
        // The probe's corner touches the wall first.
        EXPECT_TRUE(Near(shot.GetCharacterAreaHit().InitialPosition().value(), {2.859f, 0, 2.859f}, 0.02f));
        EXPECT_TRUE(Near(shot.GetTransform().Forward(), {0.707f, 0, -0.707f}));
        ASSERT_TRUE(Land(shot));
        // Each leg runs at 45 degrees, so x grows by as much as z changes: 2.859 to the first
        // bounce, 5.718 to the second, then 5.859 to the wall face at z = 3, about 14.436 in all.
        // That is a path of some 20 units, so the wall ends the flight and not the maximum
        // distance of 30.
        EXPECT_TRUE(Near(Where(shot), {14.435f, 0, 3}, 0.1f));
    }
    EXPECT_THAT(ends, ElementsAre(true, true));
}

}  // namespace
}  // namespace battle
