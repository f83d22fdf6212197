/*
 * Checks how a group launches its copies: where each is placed, when it appears, what stops the
 * rest from coming, and how the copies count their hits. Most placement and timing checks use a
 * still kind, so that a position read later is the one the placement chose. Flying lists the
 * copies now in the air, and tests compare its size before and after an interruption, a death or a
 * delay. The hit test uses moving shots with two volumes instead.
 */
#include "support/battle/projectile_test.h"
#include "support/battle/scripted_action.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;

class ProjectileGroupTest : public support::ProjectileTest {
protected:
    /// A kind that stays where the placement has put it.
    ProjectileGroup MakeStill(std::string_view fields, std::string_view group = R"("Count": 3)")
    {
        // The 100 s before the projectile proper begins outlast these tests, so no copy ends by
        // itself and changes the count.
        return MakeGroup("CharacterProjectile",
                         {.Fields = fmt::format(R"("PreProjectileDuration": 100, {})", fields), .Group = group});
    }
};

TEST_F(ProjectileGroupTest, PlacesItsCopies)
{
    struct Case {
        std::string_view Fields;
        std::vector<Vector3> Positions;
        float FirstYaw = 0.0f;
    };
    // Three copies over 60 degrees stand at -30, 0 and 30, where sin 30 = 0.5 and cos 30 = 0.866.
    // Counterclockwise with an offset of 30 they run 0, -30, -60. AngleCenterOffset puts the pivot
    // 2 ahead and each copy 2 behind it: at -30 degrees (0, 0, 2) - 2 * (-0.5, 0, 0.866) = (1, 0,
    // 0.268). The line spans x from -2 to 2 and moves 0.5 further out per index. A single copy
    // stays straight ahead.
    const Case cases[] = {
        {R"("ConeAngle": 60, "DistanceOffsetBase": 1)", {{-0.5f, 0, 0.866f}, {0, 0, 1}, {0.5f, 0, 0.866f}}, -30},
        {R"("ConeAngle": 60, "AngleOffset": 30, "Order": "CounterClockwise", "DistanceOffsetBase": 1)",
         {{0, 0, 1}, {-0.5f, 0, 0.866f}, {-0.866f, 0, 0.5f}}},
        {R"("ConeAngle": 60, "AngleCenterOffset": 2)", {{1, 0, 0.268f}, {0, 0, 0}, {-1, 0, 0.268f}}, -30},
        {R"("Shape": "Line", "LineLength": 4, "DistanceOffsetBase": 1, "DistanceOffsetPerIndex": 0.5)",
         {{-2, 0, 1}, {0, 0, 1.5f}, {2, 0, 2}}},
        {R"("ConeAngle": 60, "AngleOffset": 45, "DistanceOffsetBase": 1)", {{0, 0, 1}}},
        {R"("_spawnPosition": "SourceFront")", {{0, 0, 0.1f}}},
        {R"("_spawnPosition": "SourceBack")", {{0, 0, -0.1f}}},
        {R"("_spawnPosition": "TargetPosition")", {{6, 0, 0}}},
        {R"("_spawnPosition": "TargetDistance")", {{0, 0, 6}}},
        {R"("_spawnPosition": "TargetDistance", "_spawnDirection": "TowardTarget", "Range": [9, 4])", {{4, 0, 0}}, 90},
        {R"("_spawnPosition": "TargetPosition", "_spawnObstaclesConstraint": "HighObstacles")", {{0, 0, 0}}},
    };
    // The aim lies to the right, not ahead, so the target's position (6, 0, 0) and its distance
    // along the shooter's view (0, 0, 6) cannot be confused.
    aim = {6, 0, 0};

    for (const Case& test : cases) {
        SCOPED_TRACE(test.Fields);
        // The number of expected positions also sets the number of copies.
        ProjectileGroup group = MakeStill(test.Fields, fmt::format(R"("Count": {})", test.Positions.size()));
        const Shots shots = FireAll(group);

        ASSERT_EQ(shots.size(), test.Positions.size());
        for (std::size_t i = 0; i < shots.size(); ++i)
            EXPECT_TRUE(Near(Where(*shots[i]), test.Positions[i]));
        EXPECT_TRUE(Near(shots[0]->GetTransform().Forward(), FromEuler(0, test.FirstYaw, 0) * Vectors::Forward));
    }
}

TEST_F(ProjectileGroupTest, RefusesACopyBehindAnObstacleAndKeepsNoHoldOnItsSource)
{
    AddObstacle({2, 0, 0}, {0.5f, 0.5f}, "ObstaclePhysic.Low");
    const int handlers = shooter.StateChanged.HandlerCount();
    // Over 180 degrees the copies go to the left, ahead and to the right, each 4 away. The
    // obstacle at x = 2 stands between the shooter and the third.
    ProjectileGroup group = MakeStill(R"("ConeAngle": 180, "DistanceOffsetBase": 4, "FadeOutOnSourceDeath": true,
                                         "_spawnObstaclesConstraint": "LowHighObstacles")");
    const Shots shots = FireAll(group);

    EXPECT_EQ(Flying(), (Shots{shots[0], shots[1]}));
    EXPECT_TRUE(shots[2]->IsUnspawned());
    // Two copies were placed and each listens to its source. The refused one must not have stayed
    // subscribed.
    EXPECT_EQ(shooter.StateChanged.HandlerCount(), handlers + 2);
}

TEST_F(ProjectileGroupTest, SpreadsItsCopiesOverTimeAndOutlivesItsRecord)
{
    {
        ProjectileGroup group = MakeStill(R"("_startDelayBase": 0.5, "_startDelayPerIndex": 0.2)");
        // The delay of the last copy: 0.5 + 2 * 0.2 = 0.9.
        EXPECT_FLOAT_EQ(group.SpawnDuration(), 0.9f);
        FireAll(group);
    }

    const float start = Time::Now();
    // The group object is gone by now, yet its copies still have to appear. They follow one
    // another at intervals of 0.7, the base of 0.5 plus 0.2.
    for (const float due : {1.0f, 1.7f, 2.4f}) {
        const std::size_t before = Flying().size();
        ASSERT_TRUE(RunUntil([&] { return Flying().size() > before; }, 2.0f, 0.002f));
        EXPECT_NEAR(Time::Now() - start, due, 0.02f);
    }
}

TEST_F(ProjectileGroupTest, ASpreadSpawnStopsWhenItsSourceIsInterruptedOrDies)
{
    auto& action = shooter.GetObject().AddComponent<support::ScriptedAction>();
    // A long recovery keeps the action running, so that there is still something to interrupt half
    // a second later.
    action.Recovery = 100.0f;
    action.SetSource(&shooter);
    shooter.ExecuteAction(action, aim / 5.0f);
    ASSERT_TRUE(RunUntil([&] { return shooter.IsExecutingAction(); }));
    constexpr std::string_view Slow = R"("_startDelayPerIndex": 1)";
    ProjectileGroup group = MakeStill(Slow);
    ProjectileGroup steadfast = MakeStill(Slow, R"("Count": 3, "_isInterruptable": false)");

    FireAll(group);
    Run(0.5f);
    // The first copy has no delay and the second is due after one second, so the interruption
    // falls between them.
    EXPECT_EQ(Flying().size(), 1u);
    shooter.InterruptAction(true);
    Run(3.0f);
    EXPECT_EQ(Flying().size(), 1u);

    action.SetStep(ActionStep::None);
    FireAll(group);
    FireAll(steadfast);
    Run(0.5f);
    Damage(shooter, 1000);
    Run(1.0f);
    // One copy is left from before and each group has added its first at once. After the death
    // only the uninterruptible group goes on and brings its second, which makes four.
    EXPECT_EQ(Flying().size(), 4u);

    Destroy(shooter.GetObject());
    Run(3.0f);
    // Once the source object itself is destroyed, even the uninterruptible group launches no third
    // copy.
    EXPECT_EQ(Flying().size(), 4u);
}

TEST_F(ProjectileGroupTest, SharesHitCountersAsToldAndSparesTheIgnoredCharacter)
{
    BattleActor& enemy = SpawnActor(Enemy, {0, 0, 2}, {R"("MaxHPBase": 1000)"});
    // Three copies with two volumes each make six hits of 10 if every volume counts for itself.
    // One counter per slot allows two hits, and one for the whole group a single hit.
    const std::pair<std::string_view, int> cases[] = {
        {"Individual", 60}, {"PerCharacterAreaHitSlot", 20}, {"PerProjectileGroup", 10}};

    for (const auto& [sharing, damage] : cases) {
        SCOPED_TRACE(sharing);
        ProjectileGroup group =
            MakeGroup("DirectionalProjectile", {.Fields = R"("_speedOverTime": 10)",
                                                .Volume = R"("_maxHitPerCharacter": 1)",
                                                .Group = fmt::format(R"("Count": 3, "_sharedHitCount": "{}")", sharing),
                                                .Children = R"("Tail": {"layer": "HitEffectPhysic", "components": {
                "SphereCollider": {"_isTrigger": true},
                "CharacterAreaHit": {"enabled": false, "_hitElement": "Raw", "_maxHitPerCharacter": 1}}})"});

        // The last round shows that the ignored character is forgotten again when the copies are
        // reused.
        for (const bool isIgnored : {false, true, false}) {
            const int lostBefore = Lost(enemy);
            ASSERT_TRUE(Land(Fire(group, nullptr, isIgnored ? &enemy : nullptr)));
            EXPECT_EQ(Lost(enemy) - lostBefore, isIgnored ? 0 : damage);
        }
    }
}

}  // namespace
}  // namespace battle
