/*
 * Checks the components that can be added to a directional projectile: the bouncer that sends it
 * on to another enemy, the detector that finds it a target, and the spawner that fires child
 * groups. The fixture's Make functions wrap a component's JSON settings into a complete group, and
 * the tests then fire it among actors placed at chosen distances and angles. Damage is counted in
 * hits of 10, and ends collects one flag for each finished flight. Repeated flights reuse pooled
 * copies, so they also show that a component resets itself.
 */
#include "engine/routines/post.h"
#include "support/battle/projectile_test.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;
using testing::ElementsAre;

class ProjectileComponentsTest : public support::ProjectileTest {
protected:
    /// A directional shot with one further component.
    ProjectileGroup MakeShot(std::string_view component, std::string_view settings,
                             std::string_view fields = R"("_speedOverTime": 10)", std::string_view group = {})
    {
        // The tripled braces print one literal pair around the settings, so empty settings still
        // give a valid component. Hits are limited to one per character, which makes the damage a
        // count of the characters hit.
        return MakeGroup("DirectionalProjectile", {fields, R"("_maxHitPerCharacter": 1)",
                                                   fmt::format(R"("{}": {{{}}})", component, settings), group});
    }

    ProjectileGroup MakeSeeker(std::string_view settings, std::string_view group = {})
    {
        // Speed 0 and an offset of -0.5 cancel the usual start 0.5 ahead, so the shot rests on its
        // source and target distances can be read from the origin. The settings must not be empty,
        // or a trailing comma would be left in the JSON.
        return MakeShot("ProjectileTargetDetector", fmt::format(R"("_delay": 0.1, {})", settings),
                        R"("_speedOverTime": 0, "DistanceOffsetBase": -0.5)", group);
    }

    ProjectileGroup MakeSpawner(std::string_view settings, std::string_view childFields = R"("_speedOverTime": 0)")
    {
        // The child group is written out as JSON and nested in the parent's component. By default
        // the children do not move, so they can be counted where they appeared.
        const std::string child = GroupData("DirectionalProjectile", {childFields, R"("_maxHitPerCharacter": 1)"});
        return MakeShot("ProjectileSpawner", fmt::format(R"("_projectileGroups": [{}], {})", child, settings));
    }

    void Clear()
    {
        // Resting shots would otherwise still be flying in the next round and spoil its count.
        for (const Ref<ProjectileBase>& shot : Flying())
            shot->Unspawn();
    }
};

TEST_F(ProjectileComponentsTest, ABouncerChainsToTheNearestEnemyAheadOnEveryFlight)
{
    BattleActor& first = SpawnActor(Enemy, {0, 0, 2});
    BattleActor& second = SpawnActor(Enemy, {1.5f, 0, 4});
    BattleActor& farther = SpawnActor(Enemy, {-2, 0, 5});
    BattleActor& aside = SpawnActor(Enemy, {-1.5f, 0, 2});
    SpawnActor(Ally, {-0.7f, 0, 3});
    // Seen from the first enemy, the second is 2.5 away and the farther one 3.6. The one aside is
    // only 1.5 away but at a right angle to the flight, and the ally is no target. From the second
    // enemy the farther one lies about 111 degrees off the heading, so the chain ends there.
    ProjectileGroup group = MakeShot("ProjectileBouncer", R"("FadeOutIfFail": true)");

    // The expected losses are totals: 10 after the first flight and 20 after the second, which
    // must bounce just as the first did.
    for (const int lost : {10, 20}) {
        ASSERT_TRUE(Land(Fire(group)));
        EXPECT_EQ(Lost(first), lost);
        EXPECT_EQ(Lost(second), lost);
    }
    EXPECT_EQ(Lost(farther) + Lost(aside), 0);
    EXPECT_THAT(ends, ElementsAre(true, true));
}

TEST_F(ProjectileComponentsTest, ABouncerMayGoBackAndForth)
{
    BattleActor& near = SpawnActor(Enemy, {0, 0, 2});
    BattleActor& far = SpawnActor(Enemy, {0, 0, 5});
    // Going back is a turn of 180 degrees, so a MaxAngle of 0 must not restrict the bounce.
    ProjectileGroup group = MakeShot("ProjectileBouncer", R"("MaxAngle": 0, "MultipleBounceOnSameTarget": true)");

    ASSERT_TRUE(Land(Fire(group)));
    // Two hits of 10 on each enemy, although the volume allows one per character: a bounce has to
    // make the same enemy hittable again. The number of bounces is left open, hence the lower
    // bound.
    EXPECT_GE(Lost(near), 20);
    EXPECT_GE(Lost(far), 20);
}

TEST_F(ProjectileComponentsTest, ABouncerChoosesAgainWhenItsTargetDiesFirst)
{
    BattleActor& first = SpawnActor(Enemy, {0, 0, 2});
    BattleActor& doomed = SpawnActor(Enemy, {0, 0, 5.5f});
    BattleActor& next = SpawnActor(Enemy, {1, 0, 8});
    // The baseline for the handler check at the end, taken before the bouncer has ever aimed at
    // this enemy.
    const int handlers = next.PostKilled.HandlerCount();
    // From the first enemy to the doomed one is 3.5, so at speed 2 there is time to kill it while
    // the shot is under way.
    ProjectileGroup group = MakeShot("ProjectileBouncer", "", R"("_speedOverTime": 2)");

    ProjectileBase& shot = Fire(group);
    ASSERT_TRUE(RunUntil([&] { return Lost(first) > 0; }));
    EXPECT_EQ(shot.TargetCharacter(), &doomed);
    Damage(doomed, 1000);
    ASSERT_TRUE(Land(shot));
    EXPECT_EQ(Lost(next), 10);
    // A handler left behind would react to this enemy's death on behalf of a shot that has long
    // ended.
    EXPECT_EQ(next.PostKilled.HandlerCount(), handlers);
}

TEST_F(ProjectileComponentsTest, ADetectorPicksByDistanceAngleAndPreference)
{
    BattleActor& ahead = SpawnActor(Enemy, {0, 0, 3});
    BattleActor& aside = SpawnActor(Enemy, {2.121f, 0, 1.225f});
    BattleActor& behind = SpawnActor(Enemy, {0, 0, -2.3f});
    // The enemies stand 3 ahead, 2.45 away at 60 degrees, and 2.3 straight behind. Distance alone
    // picks the one behind, and a reach of 2.2 finds nobody. A limit of 90 degrees leaves the one
    // aside as the nearest, 45 leaves only the one ahead, and preferring the direction outweighs
    // its greater distance.
    const std::pair<std::string_view, BattleActor*> cases[] = {
        {R"("_maxDistance": 4)", &behind}, {R"("_maxDistance": 2.2)", nullptr},        {R"("_maxAngle": 90)", &aside},
        {R"("_maxAngle": 45)", &ahead},    {R"("_prioritizeDirection": 0.5)", &ahead},
    };

    for (const auto& [settings, chosen] : cases) {
        ProjectileGroup group = MakeSeeker(settings);
        ProjectileBase& shot = Fire(group);
        // Half of the detector's delay of 0.1 s: nothing may be chosen yet.
        Run(0.05f);
        EXPECT_EQ(shot.TargetCharacter(), nullptr);
        Run(0.1f);
        EXPECT_EQ(shot.TargetCharacter(), chosen) << settings;
    }
}

TEST_F(ProjectileComponentsTest, DetectorsSpreadAVolleyOverTheEnemies)
{
    BattleActor& near = SpawnActor(Enemy, {0, 0, 2});
    BattleActor& far = SpawnActor(Enemy, {0, 0, 3});
    ProjectileGroup group = MakeSeeker(R"("_spreadTargets": true, "_hitOnlyTarget": true)",
                                       R"("Count": 3, "_sharedHitCount": "PerProjectileGroup")");

    for (int volley = 0; volley < 2; ++volley) {
        std::vector<BattleActor*> chosen;
        const Shots shots = FireAll(group);
        Run(0.2f);
        for (const Ref<ProjectileBase>& shot : shots)
            chosen.push_back(shot->GetCharacterAreaHit().UniqueTargetCharacter());
        // Three shots share two enemies, so the third starts over with the nearest. Which shot
        // gets which enemy is left open. The second volley must be spread in the same way, without
        // remembering the first.
        EXPECT_THAT(chosen, testing::UnorderedElementsAre(&near, &far, &near));
        Clear();
    }
}

TEST_F(ProjectileComponentsTest, ADetectorRetargetsOrGivesUpByItsRules)
{
    ProjectileGroup impatient = MakeSeeker(R"("_fadeOutIfNoTargetFound": true)");
    ProjectileGroup faithful = MakeSeeker(R"("_fadeOutIfTargetCantBeHit": true)");
    ProjectileGroup fickle = MakeSeeker(R"("_fadeOutIfNoNewTargetFound": true)");
    ProjectileBase& first = Fire(impatient);
    ProjectileBase& second = Fire(faithful);
    ProjectileBase& third = Fire(fickle);
    // There is no enemy yet. Only the first shot gives up for that reason, while the other two
    // have to go on searching.
    Run(0.5f);
    EXPECT_TRUE(first.IsUnspawned());

    BattleActor& near = SpawnActor(Enemy, {0, 0, 2});
    BattleActor& far = SpawnActor(Enemy, {0, 0, 3});
    // Long enough for both remaining shots to settle on the nearer enemy before it is killed.
    Run(0.1f);
    Damage(near, 1000);
    Run(0.5f);
    EXPECT_TRUE(second.IsUnspawned());
    EXPECT_EQ(third.TargetCharacter(), &far);

    Damage(far, 1000);
    Run(0.5f);
    EXPECT_THAT(ends, ElementsAre(true, true, true));
}

TEST_F(ProjectileComponentsTest, ADetectorFindsNothingDuringANormalFadeOut)
{
    SpawnActor(Enemy, {0, 0, 2});
    ProjectileGroup group = MakeShot("ProjectileTargetDetector", R"("_delay": 0)");
    ProjectileBase& shot = Fire(group);
    // The enemy is near and the detector has no delay, so the fade-out alone is what keeps the
    // target empty.
    Post(host, [&] { shot.FadeOut(false); });

    ASSERT_TRUE(Land(shot));
    EXPECT_EQ(shot.TargetCharacter(), nullptr);
}

TEST_F(ProjectileComponentsTest, ASpawnerFiresAtItsTriggersOnEveryFlightAndNotWhenPreloaded)
{
    SpawnActor(Enemy, {0, 0, 2}, {R"("MaxHPBase": 1000)"});
    SpawnActor(Enemy, {0, 0, 4}, {R"("MaxHPBase": 1000)"});
    // Each row names a trigger, then the children expected after a full flight and after one cut
    // short at its start. A full flight passes both enemies, so the hit trigger fires twice; a
    // shot cut short at once hits nobody.
    const std::tuple<std::string_view, std::size_t, std::size_t> cases[] = {{"_spawnOnStart", 1, 1},
                                                                            {"_spawnOnHit", 2, 0},
                                                                            {"_spawnOnEndNotPremature", 1, 0},
                                                                            {"_spawnOnEndPremature", 0, 1}};

    for (const auto& [trigger, afterNormalEnd, afterPrematureEnd] : cases) {
        SCOPED_TRACE(trigger);
        ProjectileGroup group = MakeSpawner(fmt::format(R"("{}": true, "_target": "Source")", trigger));
        // Preloading fills the pool without a flight, so not even the start trigger may fire.
        group.Preload();
        EXPECT_TRUE(Flying().empty());

        ProjectileBase& parent = Fire(group);
        ASSERT_TRUE(Land(parent));
        EXPECT_EQ(Flying().size(), afterNormalEnd);
        Clear();

        Fire(group).FadeOut(true);
        // The parent reference still fits, because the shot fired above is the same pooled copy.
        ASSERT_TRUE(Land(parent));
        EXPECT_EQ(Flying().size(), afterPrematureEnd);
        Clear();
    }
}

TEST_F(ProjectileComponentsTest, ChildrenStartAtTheirParentSpareWhomItHitAndMayEndWithIt)
{
    BattleActor& enemy = SpawnActor(Enemy, {0, 0, 3});
    ProjectileGroup group = MakeSpawner(R"("_spawnOnHit": true, "_hitCharacterIsAddedToGroupHit": true,
        "_target": "ParentTarget")",
                                        R"("_speedOverTime": 0, "_isControlledByParent": true)");
    ProjectileBase& parent = Fire(group, &enemy);
    ASSERT_TRUE(RunUntil([&] { return Flying().size() == 2; }));

    // The parent was launched first, so the last shot in the list is the child.
    ProjectileBase& child = *Flying().back();
    EXPECT_EQ(child.Source(), &shooter);
    EXPECT_EQ(child.TargetCharacter(), &enemy);
    EXPECT_TRUE(Near(Where(child), {0, 0, 3.2f}, 0.3f));
    ASSERT_TRUE(Land(child));
    EXPECT_TRUE(parent.IsUnspawned());
    // Only the parent's hit counts. The child appears within reach of the same enemy but takes
    // over the parent's record of having hit it.
    EXPECT_EQ(Lost(enemy), 10);
    // The parent returns to the pool, so a handler added for this child must not stay on it for
    // the next flight.
    EXPECT_EQ(parent.End.HandlerCount(), 1);
}

TEST_F(ProjectileComponentsTest, AChildCanLeaveAlongTheNormalOfTheObstacleThatStoppedItsParent)
{
    AddObstacle({0, 0, 4}, {6, 1}).GetTransform().SetEulerAngles({0, 45, 0});
    // The child starts right at the obstacle and would be stopped at once if it could collide with
    // it.
    ProjectileGroup group = MakeSpawner(R"("_spawnOnEndPremature": true)",
                                        R"("_spawnDirection": "ParentHitNormal", "_obstacleCollision": "None")");

    ASSERT_TRUE(Land(Fire(group)));
    // The face towards the shooter looks along -z. Turned by 45 degrees, its normal becomes
    // (-0.707, 0, -0.707).
    EXPECT_TRUE(Near(Flying().at(0)->GetTransform().Forward(), {-0.707f, 0, -0.707f}));
}

}  // namespace
}  // namespace battle
