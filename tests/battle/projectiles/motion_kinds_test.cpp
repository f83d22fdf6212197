/*
 * Fires sinusoidal, circular, boomerang, stationary and carried projectiles and compares where
 * they stand with positions worked out by hand. Tests build a group from JSON fields, fire it, and
 * usually advance time with Step, Run, RunUntil or Land before they look. A spent copy goes back
 * to a pool and a later Fire hands the same object out again, so a reference taken on the first
 * flight also serves for the next one. Several tests fly twice for that reason, to catch state
 * left over from the flight before.
 */
#include "support/battle/projectile_test.h"
#include "support/battle/scripted_action.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;
using testing::ElementsAre;

using ProjectileMotionTest = support::ProjectileTest;

TEST_F(ProjectileMotionTest, ASinusoidWeavesToItsSideAndRestsWhileTimeStandsStill)
{
    constexpr std::string_view Weave = R"("InitialSpeed": 6, "Amplitude": 0.1, "Frequency": 6.2831853)";
    ProjectileGroup right = MakeGroup("SinusoidProjectile", {Weave});
    ProjectileGroup left = MakeGroup("SinusoidProjectile", {fmt::format(R"({}, "IsInverted": true)", Weave)});
    ProjectileBase& shot = Fire(right);
    ProjectileBase& mirrored = Fire(left);
    // The shot starts 0.5 ahead of its source and has already flown one frame of 1/60 s: 0.5 + 6 /
    // 60 = 0.6.
    EXPECT_TRUE(Near(Where(shot), {0, 0, 0.6f}));

    Step(15);
    const Vector3 paused = Where(shot);
    Time::SetScale(0.0f);
    // With the scale at 0 neither the path nor the phase of the wave may advance. The 15 frames
    // before and the 15 after the pause must still add up to exactly half a wave.
    Step(400);
    EXPECT_EQ(Where(shot), paused);
    Time::SetScale(1.0f);

    Step(15);
    // Each frame shifts the shot sideways by 0.1 times the sine of its phase. Over the 30 frames
    // of half a wave this sums to 0.1 / tan(pi / 60) = 1.908, while z gains 6 * 0.5 = 3. The
    // second half of the wave takes x back to 0.
    EXPECT_TRUE(Near(Where(shot), {1.908f, 0, 3.6f}));
    EXPECT_TRUE(Near(Where(mirrored), {-1.908f, 0, 3.6f}));
    Step(30);
    EXPECT_TRUE(Near(Where(shot), {0, 0, 6.6f}));

    // A copy that comes back from the pool starts its weave afresh.
    ASSERT_TRUE(Land(shot));
    // Asserted, because the checks below read the second flight through the reference from the
    // first.
    ASSERT_EQ(&Fire(right), &shot);
    Step(30);
    EXPECT_TRUE(Near(Where(shot), {1.908f, 0, 3.6f}));
}

TEST_F(ProjectileMotionTest, ABrakingSinusoidEndsAtRest)
{
    ProjectileGroup group = MakeGroup("SinusoidProjectile", {R"("InitialSpeed": 4, "Acceleration": -4)"});
    ProjectileBase& shot = Fire(group);

    ASSERT_TRUE(Land(shot));
    // Braking from 4 at 4 per second squared covers 16 / 8 = 2, added to the start at 0.5.
    EXPECT_NEAR(Where(shot).z, 2.5f, 0.05f);
}

TEST_F(ProjectileMotionTest, CircularCopiesSpreadOverTheCircleAndFollowItsCentre)
{
    BattleActor& enemy = SpawnActor(Enemy, {10, 0, 0});
    ProjectileGroup group = MakeGroup("CircularProjectile", {.Fields = R"("ConeAngle": 360, "AngularVelocity": 90,
        "ChangingRadius": true, "RadiusCurve": [[0, 1], [1, 3]], "InitialTime": 2)",
                                                             .Group = R"("Count": 4)"});
    const Shots shots = FireAll(group, &enemy);
    // Four copies over 360 degrees stand 90 degrees apart at the curve's first radius of 1, so
    // copy 0 is ahead of the enemy and copy 1 to its left.
    EXPECT_TRUE(Near(Where(*shots[0]), {10, 0, 1}));
    EXPECT_TRUE(Near(Where(*shots[1]), {9, 0, 0}));

    enemy.GetTransform().SetPosition({20, 0, 0});
    Step(60);
    // After one second the radius is 3 and copy 0 has made a quarter turn to the left of the moved
    // centre: 20 - 3 = 17. It faces outwards, away from the centre.
    EXPECT_TRUE(Near(Where(*shots[0]), {17, 0, 0}));
    EXPECT_TRUE(Near(shots[0]->GetTransform().Forward(), Vectors::Left));
    // Together with the 60 frames above this makes 122, or 2.03 s, just past the InitialTime of 2.
    Step(62);
    EXPECT_THAT(ends, ElementsAre(false, false, false, false));

    // Copies that come back from the pool start their circle afresh.
    const Shots again = FireAll(group, &enemy);
    EXPECT_THAT(again, testing::UnorderedElementsAreArray(shots));
    Step(60);
    // The pool may return the copies in another order, so copy 0 is found by its index and not by
    // its place in the list.
    EXPECT_THAT(again, testing::Contains(testing::Truly([&](const auto& shot) {
                    return shot->Index() == 0 && Near(Where(*shot), {17, 0, 0});
                })));
}

TEST_F(ProjectileMotionTest, AFastBoomerangIsCaughtByItsSourceWhereverThatHasGone)
{
    ProjectileGroup group = MakeGroup("BoomerangProjectile", {R"("InitialSpeed": 60, "DistanceReturn": 5)"});
    ProjectileBase& shot = Fire(group);
    Step(5);
    // The turning point lies DistanceReturn beyond the start: 0.5 + 5 = 5.5.
    EXPECT_TRUE(Near(Where(shot), {0, 0, 5.5f}));

    shooter.GetTransform().SetPosition({0, 0, -1});
    ASSERT_TRUE(Land(shot));
    EXPECT_TRUE(Near(Where(shot), {0, 0, -1}));

    Fire(group);
    Damage(shooter, 1000);
    ASSERT_TRUE(Land(shot));
    // With its source dead the shot has nobody to return to and ends at the turning point, here -1
    // + 0.5 + 5 = 4.5.
    EXPECT_TRUE(Near(Where(shot), {0, 0, 4.5f}));
    EXPECT_THAT(ends, ElementsAre(false, false));
}

TEST_F(ProjectileMotionTest, AStationaryAreaStaysForItsWarmUpAndDurationButAtLeastAMoment)
{
    const std::pair<std::string_view, float> cases[] = {{R"("WarmUpDuration": 0.5, "Duration": 1)", 1.5f},
                                                        {R"("Duration": 0)", 0.1f}};
    for (const auto& [fields, duration] : cases) {
        ProjectileGroup group = MakeGroup("StationaryProjectile", {fields});
        ProjectileBase& area = Fire(group);
        const float start = Time::Now();

        // The clock stops where the fade-out begins, so the length of the fade does not count
        // towards the duration.
        ASSERT_TRUE(RunUntil([&] { return area.IsFadingOut(); }));
        EXPECT_NEAR(Time::Now() - start, duration, 0.02f);
        EXPECT_TRUE(Near(area.AimedPosition(), Vectors::Zero));
        EXPECT_TRUE(Near(area.TargetPosition(), aim));
    }
}

TEST_F(ProjectileMotionTest, StationaryAreasScatterOverTheirRingAndKeepOffPits)
{
    // The pit is 20 wide around x = 10, so it begins at x = 0 and covers the ground to the right
    // of the shooter.
    AddObstacle({10, 0, 0}, {20, 40}, "ObstaclePhysic.Pit");
    ProjectileGroup ring = MakeGroup("StationaryProjectile", {R"("RandomRadius": [2, 2])"});
    EXPECT_NEAR(Length(Where(Fire(ring))), 2.0f, 0.001f);
    ProjectileGroup fixed = MakeGroup("StationaryProjectile", {R"("NoPit": true)"});
    EXPECT_TRUE(Fire(fixed).IsUnspawned());

    ProjectileGroup careful = MakeGroup("StationaryProjectile", {R"("RandomRadius": [2, 2], "NoPit": true)"});
    int refused = 0;
    int retried = 0;
    for (int i = 0; i < 50; ++i) {
        const ProjectileBase& area = Fire(careful);
        // A refused area keeps the position it was refused at, which lets the side of the pit's
        // edge be compared with the outcome.
        EXPECT_EQ(area.IsUnspawned(), Where(area).x > -0.05f);
        refused += area.IsUnspawned();
        // An accepted area that is not 2 away from the origin must have been moved by a further
        // try. The points are random, so 50 shots are fired to meet both outcomes.
        retried += !area.IsUnspawned() && std::abs(Length(Where(area)) - 2.0f) > 0.01f;
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(retried, 0);
}

TEST_F(ProjectileMotionTest, ACarriedProjectileRidesOnItsSourceOrItsTarget)
{
    BattleActor& enemy = SpawnActor(Enemy, {10, 0, 0});
    ProjectileGroup ahead = MakeGroup("CharacterProjectile", {R"("DistanceOffsetBase": 1)"});
    ProjectileGroup behind = MakeGroup("CharacterProjectile", {R"("_spawnPosition": "SourceBack")"});
    ProjectileBase& shield = Fire(ahead, &enemy);
    ProjectileBase& curse = Fire(behind, &enemy);

    shooter.GetTransform().SetPositionAndRotation({0, 0, 5}, FromEuler(0, 90, 0));
    enemy.GetTransform().SetPosition({12, 0, 0});
    Step();
    // The source now looks along +x, so the offset of 1 turns with it: (0, 0, 5) becomes (1, 0,
    // 5).
    EXPECT_TRUE(Near(Where(shield), {1, 0, 5}));
    EXPECT_TRUE(Near(shield.GetTransform().Forward(), Vectors::Right));
    EXPECT_TRUE(Near(shield.TargetFXPosition(), {1, 0, 5}));
    EXPECT_TRUE(Near(Where(curse), {12, 0, 0}));

    Damage(shooter, 1000);
    Run(0.5f);
    EXPECT_THAT(ends, ElementsAre(false, false));
}

TEST_F(ProjectileMotionTest, ACarriedProjectileEndsWithTheRecoveryAndNeverLeavesItsHandlerBehind)
{
    auto& action = shooter.GetObject().AddComponent<support::ScriptedAction>();
    action.SetSource(&shooter);
    shooter.ExecuteAction(action, aim / 5.0f);
    ASSERT_TRUE(RunUntil([&] { return shooter.IsExecutingAction(); }));
    // Counted while the action is already running, so that handlers of its own belong to the
    // baseline.
    const int handlers = shooter.ActionStepChanged.HandlerCount();
    ProjectileGroup group = MakeGroup("CharacterProjectile", {R"("InterruptedByAbilityEnd": true,
        "PreProjectileDuration": 0.1, "_keepMovingDuringFadeOut": true)"});

    // One flight is taken back at once and the next one fades out. Both ways of ending must remove
    // the handler.
    Fire(group).Unspawn();
    ProjectileBase& shot = Fire(group);
    Run(0.2f);
    shot.FadeOut(false);
    ASSERT_TRUE(Land(shot));
    EXPECT_EQ(shooter.ActionStepChanged.HandlerCount(), handlers);

    Fire(group);
    action.OnEnd();
    // The copy fades after the action's end and is gone between 0.9 and 1.1 s later. The old
    // reference still names it, as the group reuses its pooled copy.
    Run(0.9f);
    EXPECT_FALSE(shot.IsUnspawned());
    Run(0.2f);
    EXPECT_TRUE(shot.IsUnspawned());
}

}  // namespace
}  // namespace battle
