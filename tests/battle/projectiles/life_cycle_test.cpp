/*
 * Follows projectiles from spawning through pre-phase, warm-up, flight and fade-out back to the
 * pool, and checks what each stage may do. Hit volumes arm only once the warm-up is over, and the
 * first end of a flight decides whether it counts as premature. Since the pool reuses instances,
 * many tests fly twice and look for hits, targets, counters or event handlers carried over from
 * the flight before. The fixture records each end as true for premature and false for normal.
 */
#include "support/battle/projectile_test.h"
#include "support/battle/scripted_action.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;
using testing::ElementsAre;

using ProjectileLifeCycleTest = support::ProjectileTest;

constexpr std::string_view Directional = "DirectionalProjectile";

TEST_F(ProjectileLifeCycleTest, EveryKindRepeatsItsFlightFromThePool)
{
    const std::pair<std::string_view, std::string_view> kinds[] = {
        {Directional, R"("_speedOverTime": [[0, 4], [1, 12]], "_maxDistance": 5)"},
        {"SinusoidProjectile",
         R"("InitialSpeed": 5, "Acceleration": 2, "MaxDistance": 5, "Amplitude": 0.01, "Frequency": 9)"},
        {"CircularProjectile", R"("Center": "Source", "Radius": 2, "AngularVelocity": 90, "InitialTime": 1.01)"},
        {"BoomerangProjectile", R"("InitialSpeed": 8, "DistanceReturn": 4)"},
        {"StationaryProjectile", R"("DistanceOffsetBase": 2, "Duration": 0.51)"},
        {"CharacterProjectile", R"("DistanceOffsetBase": 2, "Duration": 0.51)"},
    };
    // Six kinds with two flights each take 10 per flight, 120 in all, so the enemy needs enough
    // health to outlive the whole table.
    BattleActor& enemy = SpawnActor(Enemy, {0, 0, 2}, {R"("MaxHPBase": 1000)"});

    for (const auto& [kind, fields] : kinds) {
        SCOPED_TRACE(kind);
        ProjectileGroup group = MakeGroup(kind, {fields, R"("_maxHitPerCharacter": 1)"});
        const auto fly = [&] {
            const int lostBefore = Lost(enemy);
            ProjectileBase& shot = Fire(group);
            std::vector<Vector3> path;
            // The comma operator records the position before it yields the stop condition, so the
            // path holds one entry for each check, including the last.
            RunUntil([&] { return path.push_back(Where(shot)), shot.IsUnspawned(); });
            EXPECT_EQ(Lost(enemy) - lostBefore, 10);
            EXPECT_TRUE(shot.IsUnspawned());
            return path;
        };

        ends.clear();
        // The paths are compared exactly, without tolerance, so any timer, speed or angle that
        // survives the return to the pool makes the second flight differ.
        EXPECT_EQ(fly(), fly());
        EXPECT_THAT(ends, ElementsAre(false, false));
        // A single copy proves that the second flight reused the first one's instance and did not
        // get a fresh one.
        EXPECT_EQ(library::Pool::Instance().CopiesOf(*group.Projectile).size(), 1u);
    }
}

TEST_F(ProjectileLifeCycleTest, WaitsForItsSourceThenItsPrePhaseThenItsWarmUp)
{
    ProjectileGroup group = MakeGroup(Directional, {R"("PreProjectileDuration": 0.5, "WarmUpDuration": 0.5)"});
    BattleActor& newcomer = BeginSpawn(StoreActor(Ally));
    // A disabled newcomer does not finish spawning, so the second that runs below must not count
    // towards the pre-phase.
    newcomer.SetEnabled(false);
    group.Spawn(&newcomer, {}, nullptr, aim);
    ProjectileBase& shot = *Flying().at(0);
    int preEnds = 0;
    shot.PreFXEnd.Add(host, [&] { ++preEnds; });
    const Vector3 start = Where(shot);

    Run(1.0f);
    newcomer.SetEnabled(true);
    Run(0.45f);
    // The pre-phase has used 0.45 of its 0.5 seconds. Ending requests made now are ignored, not
    // queued: the shot is still not fading at the end of the test.
    shot.FadeOut(true);
    shot.StartFading();
    EXPECT_EQ(Where(shot), start);
    EXPECT_EQ(preEnds, 0);

    // This reaches 0.9 seconds after the source became ready. The pre-phase ended at 0.5 and the
    // warm-up lasts until 1.0, so the shot already moves while its volume is still off. The next
    // 0.2 seconds pass that mark.
    Run(0.45f);
    EXPECT_EQ(preEnds, 1);
    EXPECT_GT(Where(shot).z, start.z);
    EXPECT_FALSE(shot.GetCharacterAreaHit().IsEnabled());
    Run(0.2f);
    EXPECT_TRUE(shot.GetCharacterAreaHit().IsEnabled());
    EXPECT_FALSE(shot.IsFadingOut());
}

TEST_F(ProjectileLifeCycleTest, EndsOnceAndOnlyANormalEndDisarms)
{
    ProjectileGroup group = MakeGroup(Directional, {R"("_keepMovingDuringFadeOut": true)"});
    for (const bool premature : {true, false}) {
        ends.clear();
        ProjectileBase& shot = Fire(group);
        shot.FadeOut(premature);
        // The second call asks for the opposite kind of end and must change nothing, neither the
        // arming nor the one recorded entry.
        shot.FadeOut(!premature);

        // A premature end leaves the volume armed and the source set while the shot fades. A
        // normal end switches the volume off and lets go of the source at once.
        EXPECT_EQ(shot.GetCharacterAreaHit().IsEnabled(), premature);
        EXPECT_EQ(shot.Source(), premature ? &shooter : nullptr);
        EXPECT_TRUE(Land(shot));
        EXPECT_THAT(ends, ElementsAre(premature));
    }
}

TEST_F(ProjectileLifeCycleTest, AFlightAfterAPrematureEndIsHarmlessUntilItsWarmUpIsOver)
{
    ProjectileGroup group = MakeGroup(Directional, {R"("_speedOverTime": 0, "WarmUpDuration": 0.5)"});
    ProjectileBase& shot = Fire(group);
    // Running past the 0.5 second warm-up arms the volume, and the premature end then leaves it
    // armed. The next flight has to switch it off itself, or the enemy placed at the muzzle would
    // be hit during the new warm-up.
    Run(0.6f);
    shot.FadeOut(true);
    ASSERT_TRUE(Land(shot));

    BattleActor& enemy = SpawnActor(Enemy, {0, 0, 0.7f});
    ASSERT_EQ(&Fire(group), &shot);
    Run(0.4f);
    EXPECT_EQ(Lost(enemy), 0);
    Run(0.2f);
    EXPECT_EQ(Lost(enemy), 10);
}

TEST_F(ProjectileLifeCycleTest, AFlightThatNeverArmedLeavesNothingToTheNext)
{
    BattleActor& enemy = SpawnActor(Enemy, {0, 0, 2});
    BattleActor& other = SpawnActor(Enemy, {5, 0, 0});
    ProjectileGroup shared = MakeGroup(Directional, {.Fields = R"("_speedOverTime": 5, "WarmUpDuration": 0.1)",
                                                     .Volume = R"("_maxHitPerCharacter": 1)",
                                                     .Group = R"("_sharedHitCount": "PerProjectileGroup")"});
    ProjectileGroup individual;
    // The second group shares the projectile but not the group's hit count setting, so both groups
    // draw the same pooled instance with different counters.
    individual.Projectile = shared.Projectile;

    for (ProjectileGroup* first : {&shared, &individual}) {
        ProjectileBase& shot = Fire(*first, &other, &enemy);
        // Holding the pointer keeps the first flight's counter readable after the shot has moved
        // on to another flight.
        const std::shared_ptr<GroupHit> counter = shot.GroupHits().at(0);
        shot.SetUniqueTarget();
        shot.GetCharacterAreaHit().SetIgnoredCharacter(&enemy);
        // This comes before the 0.1 second warm-up is over, so the flight ends with its unique
        // target and ignored character set but its volume never armed.
        shot.FadeOut(true);
        ASSERT_TRUE(Land(shot));

        const int lostBefore = Lost(enemy);
        ASSERT_EQ(&Fire(individual), &shot);
        // The shared counter belongs to the first group and keeps its exclusion. The projectile's
        // own counter is the same object in both flights and must be back at 0.
        EXPECT_EQ(counter->GetCharacterHitCount(enemy), first == &shared ? GroupHit::Excluded : 0);
        EXPECT_EQ(shot.GroupHits().at(0) == counter, first == &individual);
        ASSERT_TRUE(Land(shot));
        // The enemy was excluded and ignored in the flight before, so the 10 damage shows that
        // neither setting reached this one.
        EXPECT_EQ(Lost(enemy) - lostBefore, 10);
    }
}

TEST_F(ProjectileLifeCycleTest, VolumesStayOffWhenTheMotionEndsInItsFirstStep)
{
    ProjectileGroup group = MakeGroup("SinusoidProjectile", {R"("InitialSpeed": 0)"});
    ProjectileBase& shot = Fire(group);

    // With no initial speed the motion is over within the first step, so the shot is already
    // fading when Fire returns. Arming after that step would leave a live volume on a finished
    // shot.
    EXPECT_TRUE(shot.IsFadingOut());
    EXPECT_FALSE(shot.GetCharacterAreaHit().IsEnabled());
    EXPECT_TRUE(Land(shot));
}

TEST_F(ProjectileLifeCycleTest, VolumesStayOffWhenTheWarmUpEndsDuringTheFadeOut)
{
    // The warm-up is shorter than one frame, so it runs out while the shot fades. Even a premature
    // end, which keeps an armed volume on, must not let it arm now.
    ProjectileGroup group = MakeGroup(Directional, {R"("WarmUpDuration": 0.001)"});
    for (const bool premature : {true, false}) {
        ProjectileBase& shot = Fire(group);
        shot.FadeOut(premature);

        ASSERT_TRUE(Land(shot));
        EXPECT_FALSE(shot.GetCharacterAreaHit().IsEnabled());
    }
}

TEST_F(ProjectileLifeCycleTest, EndsWithItsSourcesActionOrLifeAndThenLetsGoOfIt)
{
    auto& action = shooter.GetObject().AddComponent<support::ScriptedAction>();
    action.SetSource(&shooter);
    const auto handlers = [&] {
        return shooter.StateChanged.HandlerCount() + shooter.ActionStepChanged.HandlerCount();
    };
    // The baseline is taken after the action is set up, so a higher count later can only come from
    // projectiles that did not unsubscribe.
    const int handlersBefore = handlers();
    ProjectileGroup group =
        MakeGroup(Directional, {R"("FadeOutOnSourceDeath": true, "FadeOutOnSourceInterruption": true)"});

    ProjectileBase& shot = Fire(group);
    action.SetStep(ActionStep::Executing);
    EXPECT_FALSE(shot.IsFadingOut());
    action.OnEnd();
    ASSERT_TRUE(Land(shot));

    // Unspawning directly skips the fade-out, yet has to release the handlers too. It records no
    // end, which is why three flights leave two entries below.
    Fire(group).Unspawn();
    EXPECT_EQ(handlers(), handlersBefore);

    Fire(group);
    Damage(shooter, 1000);
    ASSERT_TRUE(Land(shot));
    // The action's end counts as premature, the shooter's death as a normal end.
    EXPECT_THAT(ends, ElementsAre(true, false));
    EXPECT_LE(handlers(), handlersBefore);
}

TEST_F(ProjectileLifeCycleTest, PlaysTheEndFXOfItsKindOfEndWhereItEnds)
{
    const auto& spark = Store<library::PoolItem>("spark.json", R"({"components": {"HitFX": {}}})");
    const auto& puff = Store<library::PoolItem>("puff.json", R"({"components": {"HitFX": {}}})");
    ProjectileGroup group =
        MakeGroup(Directional, {R"("_prematureFXPrefab": "spark.json", "_fadeOutFXPrefab": "puff.json")"});

    for (const bool premature : {true, false}) {
        ProjectileBase& shot = Fire(group);
        // Moving away from the muzzle first makes the position check tell the end point from the
        // start.
        Run(0.5f);
        shot.FadeOut(premature);

        // The effect just started is the last child, so this must be read before anything else is
        // played.
        const auto& played = battle.FXTransform()->Children().back()->GetObject().RequireComponent<library::PoolItem>();
        EXPECT_TRUE((premature ? spark : puff).IsOriginalOf(played));
        EXPECT_TRUE(Near(Where(played), Where(shot)));
        ASSERT_TRUE(Land(shot));
    }
}

}  // namespace
}  // namespace battle
