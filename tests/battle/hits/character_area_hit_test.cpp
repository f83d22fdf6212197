/*
 * Checks the volume that hits characters: whom it may affect, what each hit is worth, where it
 * lands, and when limits, ticks, exits and switching off end it. `Volume` builds one at the origin
 * with an ally as its source and logs its events by name; `Target` makes a sturdy enemy that logs
 * the value of each hit before it is applied. Some tests move actors and let physics report the
 * contact, while others call `OnColliderEnter` themselves to get an exact number of contacts. The
 * last tests cover a trigger made of a box without its middle.
 */
#include "battle/hits/character_area_hit.h"

#include "battle/battle_actor_effects.h"
#include "battle/fx/battle_actor_fx.h"
#include "battle/fx/hit_fx.h"
#include "engine/physics/collider.h"
#include "library/pooling/pool.h"
#include "support/allocation_count.h"
#include "support/battle/battle_test.h"
#include "support/battle/probe_effect.h"

namespace battle {
namespace {

using namespace engine;
using library::Pool;
using support::Near;
using support::ProbeEffect;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Vector3 FarAway{50, 0, 50};
// A radius of 2 takes in the target at x = 1 but neither the source at x = -20 nor anything at
// `FarAway`.
constexpr std::string_view Sphere = R"("SphereCollider": {"_isTrigger": true, "_radius": 2})";
// An endless effect has to be taken back when the actor leaves, which makes the exit visible in
// the tests. It names probe.json, which the fixture stores under that path.
constexpr std::string_view Endless =
    R"("_effects": [{"_effect": "probe.json", "_intensity": 1, "_duration": "Infinity"}])";

// Keeps one log of events and one of hit values that all volumes and targets of a test share. A
// test that wants to look at a single use clears the log first.
class CharacterAreaHitTest : public support::BattleTest {
protected:
    CharacterAreaHitTest() : BattleTest(Register) {}

    static void Register(TypeRegistry& types)
    {
        RegisterBattle(types);
        types.Add<ProbeEffect>();
    }

    /// At the origin, with an ally for its source and a record of 100 raw damage.
    CharacterAreaHit& Volume(std::string_view members = R"("_maxHitCount": -1)", std::string_view collider = Sphere)
    {
        // "_hitElement" is added only if the caller has not set it, so that the key does not
        // appear twice.
        const bool hasElement = members.find("_hitElement") != std::string_view::npos;
        auto& volume = Build<CharacterAreaHit>(
            fmt::format(R"({{"layer": "HitEffectPhysic", "components": {{{}, "CharacterAreaHit": {{{} {}}}}}}})",
                        collider, hasElement ? "" : R"("_hitElement": "Raw",)", members));
        volume.SetSource(&source);
        volume.SetHitInfo({.HitValue = 100});
        volume.PostCharacterEnter.Add(volume, [this] { events.emplace_back("enter"); });
        volume.PostCharacterExit.Add(volume, [this] { events.emplace_back("exit"); });
        volume.PostCharacterHit.Add(volume, [this] { events.emplace_back("hit"); });
        volume.Disabled.Add(volume, [this] { events.emplace_back("off"); });
        return volume;
    }

    BattleActor& Target(Vector3 position, BattleActorTeam team = Enemy)
    {
        // With 10000 HP the target survives any number of hits of 100, and the missing HP tells
        // how many there were.
        BattleActor& actor = SpawnActor(team, position, {R"("MaxHPBase": 10000, "Radius": 0.5)"});
        actor.PreHit.Add(actor, [this](BattleActor&, HitInfo& hit, Vector3, BattleActor*) {
            latestHit = hit;
            values.push_back(hit.HitValue);
        });
        return actor;
    }

    // Passed to `OnColliderEnter` and `OnColliderExit` to act out a contact without waiting for
    // physics.
    static Collider& BodyOf(BattleActor& actor) { return actor.RequireComponent<Collider>(); }

    void MoveTo(BattleActor& actor, Vector3 position)
    {
        actor.GetTransform().SetPosition(position);
        // Physics needs a few frames to notice that an actor has been moved and to report the
        // contact.
        Step(3);
    }

    // The logs stand before `target`, as its listener writes to them; members are constructed in
    // this order.
    std::vector<std::string> events;
    std::vector<int> values;
    HitInfo latestHit;
    ProbeEffect& probe = Store<ProbeEffect>("probe.json", R"({"type": "ProbeEffect"})");
    // The power scale of 1.3 enters the damage in the test of the rewritten record.
    BattleActor& source = SpawnActor(Ally, {-20, 0, 0}, {R"("PSF": 1.3)"});
    BattleActor& target = Target({1, 0, 0});
};

TEST_F(CharacterAreaHitTest, ARecordIsMadeFromTheAttackersStats)
{
    const HitInfo hit = HitInfo::From(SpawnActor(Ally, FarAway, {R"("CriticalHitBonus": 0.25, "CriticalHitRate": 0.5,
                                                                    "ImpactRate": 2, "AttackElement": "Magic")"}));
    // The critical part is the bonus times the attack value, cut to a whole number: 0.25 x 10 =
    // 2.5 becomes 2. A negative bonus gives 0 and does not lower the damage.
    EXPECT_EQ(std::tuple(hit.HitElement, hit.HitValue, hit.CriticalHitValue, hit.CriticalHitRate, hit.ForceRate),
              std::tuple(HitElement::Magic, 10, 2, 0.5f, 2.0f));
    EXPECT_TRUE(hit.DisplayHit);
    EXPECT_EQ(HitInfo::From(SpawnActor(Ally, FarAway, {R"("CriticalHitBonus": -0.25)"})).CriticalHitValue, 0);

    // A record without a plain value can still hurt if a critical hit has some chance. A rate of
    // NaN counts as no chance.
    EXPECT_TRUE((HitInfo{.CriticalHitValue = 5, .CriticalHitRate = 0.01f}.CanInflictHit()));
    EXPECT_FALSE((HitInfo{.HitValue = -3, .CriticalHitValue = 5, .CriticalHitRate = NaN}.CanInflictHit()));
}

TEST_F(CharacterAreaHitTest, AGroupCountsHitsAndAimsAndKeepsAnExclusion)
{
    GroupHit group;
    group.AddCharacterHit(target);
    // `true` excludes the actor. A later ordinary hit may not turn that mark into a count, though
    // it does update the time of the latest hit.
    group.AddCharacterHit(source, true);
    Step();
    group.AddCharacterHit(target);
    group.AddCharacterHit(source);
    group.AddTargetedCharacter(target);

    EXPECT_EQ(group.GetCharacterHitCount(target), 2);
    EXPECT_EQ(group.GetCharacterHitCount(source), GroupHit::Excluded);
    EXPECT_EQ(group.GetCharacterLatestHitTime(source), Time::Now());
    EXPECT_EQ(group.GetTargetedCharacterCount(target), 1);
    EXPECT_EQ(group.GetTargetedCharacterCount(source), 0);

    group.Clear();
    EXPECT_EQ(group.GetCharacterHitCount(source) + group.GetTargetedCharacterCount(target), 0);
    // Minus infinity stands for "never hit", so any interval has passed since then.
    EXPECT_EQ(group.GetCharacterLatestHitTime(target), -Infinity);
}

TEST_F(CharacterAreaHitTest, HitsOnceForEachContactWithTheChosenCollider)
{
    // The centre at x = -3 lies outside the sphere, but the wide body reaches in to x = -1.5.
    // Nothing logs this actor's hits, so `values` holds those of `target` alone.
    BattleActor& wide = SpawnActor(Enemy, {-3, 0, 0}, {.Body = R"("CapsuleCollider": {"_radius": 1.5})"});
    Volume();
    Volume(R"("_ignoreCharacterRadius": true)");
    Run(0.5f);
    EXPECT_THAT(values, ElementsAre(100, 100));
    EXPECT_EQ(wide.HP(), 0);

    MoveTo(target, FarAway);
    MoveTo(target, {1, 0, 0});
    EXPECT_EQ(target.HP(), 9600);
    // Two volumes times two contacts make four for the target, and the wide actor adds one. These
    // volumes neither tick nor hold endless effects, and they report no exit when the target is
    // moved away.
    EXPECT_EQ(std::count(events.begin(), events.end(), "enter"), 5);
    EXPECT_EQ(std::count(events.begin(), events.end(), "exit"), 0);
}

TEST_F(CharacterAreaHitTest, AnObstacleShieldsAnActorForTheWholeContact)
{
    // The wall at x = 0.4 stands between the volumes' centre and the target at x = 1.
    SceneObject& wall = Build(R"({"layer": "ObstaclePhysic.Low", "position": [0.4, 0, 0],
                                  "components": {"BoxCollider": {"_size": [0.1, 4, 4]}}})");
    Volume(R"("_invulnerabilityDuration": 0.1)");
    // The base of 1 makes this volume's hit 101 and so tells it from the other one.
    Volume(R"("_hitThroughObstacles": true, "_hitValueBase": 1)");
    Step(3);
    DestroyNow(wall);
    // The shielded volume would have had time for several ticks once the wall was gone. That it
    // makes none shows that the obstacle was judged when the contact began.
    Run(0.5f);

    EXPECT_THAT(values, ElementsAre(101));
}

TEST_F(CharacterAreaHitTest, RewritesTheRecordForItsTarget)
{
    const std::string settings = R"("_hitValueAttackPowerRatio": 1.5, "_hitValueBase": 5, "_hitValuePSFRatio": 2,
                                    "_forceBase": 0.5, "_hitMultiplierByDistance": [[0, 0.8], [1, 0.8]])";
    const HitInfo record{.HitValue = 20, .CriticalHitValue = 30, .CriticalHitRate = 0.25f, .ForceRate = 2.0f};

    CharacterAreaHit& volume = Volume(settings);
    volume.SetHitInfo(record);
    volume.OnColliderEnter(BodyOf(target));
    // The value is 1.5 x 20 + 5 + 2 x 1.3 = 37.6, times 0.8 for the distance, which is cut to 30.
    // The critical value has only the ratio and the distance: 1.5 x 30 x 0.8 = 36.
    EXPECT_EQ(std::tuple(latestHit.HitElement, latestHit.HitValue, latestHit.CriticalHitValue,
                         latestHit.CriticalHitRate, latestHit.Accuracy, latestHit.ForceRate, latestHit.DisplayHit),
              std::tuple(HitElement::Raw, 30, 36, 0.25f, 1.0f, 2.0f, true));

    // Without a source the battle's power scale counts, and magic is never critical.
    CharacterAreaHit& magic = Volume(settings + R"(, "_hitElement": "Magic")");
    magic.SetHitInfo(record);
    magic.SetSource(nullptr);
    battle.SetPSF(10.0f);
    magic.OnColliderEnter(BodyOf(target));
    // With the battle's scale of 10 in place of the source's 1.3: (30 + 5 + 20) x 0.8 = 44.
    EXPECT_EQ(latestHit.HitValue, 44);
    EXPECT_EQ(latestHit.CriticalHitRate, 0.0f);
    EXPECT_THAT(events, ElementsAre("hit", "enter", "hit"));
}

// Each row makes four contacts in each of two uses, and both uses must give the same values, so
// switching off has to reset the counts. With penetration a hit on this target uses up 2: of 4
// there is 2 / 4 left for the second hit, of 3 there is 1 / 3, and of 1 nothing.
TEST_F(CharacterAreaHitTest, LimitsWeakenAndEndEachUseAlike)
{
    const struct {
        std::string_view Settings;
        std::vector<int> Values;
        bool StaysOn;
    } cases[] = {
        {R"("_maxHitCount": 3)", {100, 100, 100}, false},
        {R"("_maxHitPerCharacter": 2)", {100, 100}, true},
        {R"("_penetration": 1)", {100}, false},
        {R"("_penetration": 4)", {100, 50}, false},
        {R"("_penetration": 3)", {100, 33}, false},
        {R"("_hitMultiplierAddPerHit": -0.375, "_minHitMultiplier": 0.5)", {100, 62, 50, 50}, true},
        {R"("_minHitMultiplier": 1.5)", {100, 150, 150, 150}, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Settings);
        CharacterAreaHit& volume = Volume(row.Settings);
        for (int use = 0; use < 2; ++use) {
            volume.SetEnabled(true);
            values.clear();
            // Goes on calling after a limit has switched the volume off, which must then ignore
            // the contact.
            for (int contact = 0; contact < 4; ++contact)
                volume.OnColliderEnter(BodyOf(target));

            EXPECT_EQ(values, row.Values);
            EXPECT_EQ(volume.IsEnabled(), row.StaysOn);
            EXPECT_EQ(volume.GetCollider()->IsEnabled(), row.StaysOn);
            volume.SetEnabled(false);
        }
    }
}

TEST_F(CharacterAreaHitTest, AVolumeSwitchedOffInsideItsHitStillMeetsItsLimitInTheNextUse)
{
    CharacterAreaHit& volume = Volume(R"("_maxHitCount": 1)");
    // The listener runs in the middle of the volume's own hit, so the volume is reset before it
    // has finished handling that contact.
    target.PostHit.Add(volume, [&] { volume.SetEnabled(false); });
    volume.OnColliderEnter(BodyOf(target));
    target.PostHit.RemoveAll(volume);

    volume.SetEnabled(true);
    events.clear();
    volume.OnColliderEnter(BodyOf(target));
    // The single hit allowed must still be counted in the new use. The volume goes off as soon as
    // it has landed, even before the enter is reported.
    EXPECT_THAT(events, ElementsAre("hit", "off", "enter"));
}

// The volume is turned by 180 degrees, so its forward is (0, 0, -1), and a push along it can be
// told from one away from the centre. In the source modes the hit lands on the side of the body
// that faces the given point: from x = 6 at 1 + 0.5, from x = 0.75 at 1 - 0.5. With no point it
// lands on the actor itself and pushes nowhere.
TEST_F(CharacterAreaHitTest, TheModeDecidesWhereAHitLandsAndWhichWayItPushes)
{
    constexpr std::string_view wideBox = R"("BoxCollider": {"_isTrigger": true, "_size": [3, 1, 1]})";
    const struct {
        std::string_view Mode, Collider;
        std::optional<Vector3> From;
        Vector3 Position, Push, FXForward;
    } cases[] = {
        {"ColliderPosition", Sphere, {}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"ColliderPositionNoRotation", wideBox, {}, {0, 0, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"ColliderPositionForward", Sphere, {}, {1, 0, 1}, {0, 0, -1}, {0, 0, -1}},
        {"SourcePosition", wideBox, Vector3{6, 0, 0}, {1.5f, 0, 0}, {0, 0, -1}, {-1, 0, 0}},
        {"SourcePositionNoRotation", Sphere, Vector3{0.75f, 0, 0}, {0.5f, 0, 0}, {0, 0, -1}, {0, 0, 1}},
        {"SourcePosition", Sphere, {}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}},
    };
    HitFX& spark = Store<HitFX>("spark.json", R"({"components": {"HitFX": {}}})");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Mode);
        CharacterAreaHit& volume =
            Volume(fmt::format(R"("_hitOrientationMode": "{}", "_hitFXPrefab": "spark.json", {})", row.Mode, Endless),
                   row.Collider);
        volume.GetTransform().SetEulerAngles({0, 180, 0});
        // Also overwrites the position that was taken from the source, so that a row without a
        // point really has none.
        volume.SetInitialPosition(row.From);
        volume.OnColliderEnter(BodyOf(target));

        const auto& fx = static_cast<HitFX&>(*Pool::Instance().CopiesOf(spark).back());
        EXPECT_TRUE(Near(probe.OriginSeen, row.Position));
        EXPECT_TRUE(Near(probe.DirectionSeen, row.Push));
        EXPECT_TRUE(Near(fx.GetTransform().Position(), row.Position));
        EXPECT_TRUE(Near(fx.GetTransform().Forward(), row.FXForward));
        EXPECT_EQ(std::pair(fx.Target(), fx.Source()), std::pair(&target, &source));
        EXPECT_EQ(probe.DamageSeen, 100);
    }
}

// The pool is shared by all rows, so the counts build up. An unlimited volume preloads nothing,
// and a second one with 5 hits is content with the 5 that are free. A limit of 100 adds 16, from 5
// to 21, and the next one stops at 32 in all.
TEST_F(CharacterAreaHitTest, PreloadsAsManyFXAsItMayNeedWithinBounds)
{
    HitFX& spark = Store<HitFX>("spark.json", R"({"components": {"HitFX": {}}})");
    for (const auto& [maxHits, free] : {std::pair{-1, 0}, {5, 5}, {5, 5}, {100, 21}, {100, 32}}) {
        Volume(fmt::format(R"("_maxHitCount": {}, "_hitFXPrefab": "spark.json")", maxHits));
        EXPECT_EQ(Pool::Instance().FreeCount(spark), free);
    }
}

// The curve falls from 1 to 0 over the reach of the collider, and the point measured is 1 unit
// away. A box counts with the larger of its x and z sizes: 1 - 1 / 4 = 0.75 for the first and 1 -
// 1 / 2 = 0.5 for the second, whose height of 8 is ignored. The scale of 3 changes nothing.
TEST_F(CharacterAreaHitTest, FalloffIsMeasuredAgainstTheUnscaledCollider)
{
    const std::pair<std::string_view, float> oneUnitAway[] = {
        {R"("BoxCollider": {"_size": [4, 1, 2]})", 0.75f},
        {R"("BoxCollider": {"_size": [1, 8, 2]})", 0.5f},
        {R"("BoxCollider": {"_size": [0, 1, 0]})", 0.0f},
        {R"("SphereCollider": {"_radius": 0.5})", 0.0f},
        {R"("CapsuleCollider": {"_radius": 2, "_height": 9})", 0.5f},
        {R"("MeshCollider": {}, "ConeCollider": {"_radius": 4})", 0.75f},
        {R"("MeshCollider": {})", 1.0f},
    };
    for (const auto& [collider, multiplier] : oneUnitAway) {
        CharacterAreaHit& volume = Volume(R"("_hitMultiplierByDistance": [[0, 1], [1, 0]])", collider);
        volume.GetTransform().SetLocalScale({3, 3, 3});
        EXPECT_NEAR(volume.GetHitMultiplierByDistance({5, 0, 0}, {5, 1, 0}), multiplier, 0.0001f) << collider;
        EXPECT_EQ(volume.GetHitMultiplierByDistance({5, 0, 0}, {5, 0, 0}), 1.0f) << collider;
    }
}

// The order goes by the nearest edge: the giant's is 3 - 2.9 = 0.1 away, the target's 0.5 and the
// third's 1.5, so the limit of two leaves out the third. The falloff goes by the centre: 1 - 3 / 4
// = 0.25 for the giant, and 1 - 1 / 4 = 0.75 for the target, halved as the second hit to 0.375.
TEST_F(CharacterAreaHitTest, ThePreviewMarksTheNearestEdgesAndUnmarksTheRest)
{
    BattleActor& giant = SpawnActor(Enemy, {0, 0, 3}, {R"("Radius": 2.9)"});
    BattleActor& third = Target({0, 0, -2});
    std::vector<Ref<BattleActorFX>> fxs{third.GetBattleActorFX(), target.GetBattleActorFX(), giant.GetBattleActorFX()};
    // Highlighted beforehand, so the 0 at the end shows that an actor beyond the limit is actively
    // unmarked.
    fxs[0]->SetHighlighting(1.0f);

    Volume(R"("_maxHitCount": 2, "_hitMultiplierAddPerHit": -0.5, "_hitMultiplierByDistance": [[0, 1], [1, 0]])",
           R"("SphereCollider": {"_radius": 4})")
        .DefaultHighlightUpdate(Vectors::Zero, fxs);

    EXPECT_NEAR(giant.GetBattleActorFX()->Highlighting(), 0.25f, 0.0001f);
    EXPECT_NEAR(target.GetBattleActorFX()->Highlighting(), 0.375f, 0.0001f);
    EXPECT_EQ(third.GetBattleActorFX()->Highlighting(), 0.0f);
}

TEST_F(CharacterAreaHitTest, ChoosesItsTargetsByTheSideOfItsSource)
{
    BattleActor& player = Target(FarAway, Player);
    const auto affected = [&](const CharacterAreaHit& volume) {
        // The answers come in the order source, player, enemy. The player counts as an ally of the
        // source.
        return std::tuple(volume.CanAffect(source), volume.CanAffect(player), volume.CanAffect(target));
    };
    EXPECT_EQ(affected(Volume(R"("_affectsSelf": true)")), std::tuple(true, false, true));
    EXPECT_EQ(affected(Volume(R"("_affectsAllies": true, "_affectsEnemies": false)")), std::tuple(true, true, false));

    CharacterAreaHit& volume = Volume();
    EXPECT_EQ(affected(volume), std::tuple(false, false, true));
    volume.SetSource(&target);
    // The side outlives the source: without one, the volume still picks the opponents of the enemy
    // it belonged to last.
    volume.SetSource(nullptr);
    EXPECT_EQ(affected(volume), std::tuple(true, true, false));
    volume.SetEnabled(false);
    // Switching off forgets the side, and without a side nobody is ruled out.
    EXPECT_EQ(affected(volume), std::tuple(true, true, true));
    volume.SetUniqueTargetCharacter(&player);
    EXPECT_EQ(affected(volume), std::tuple(false, true, false));
    // Being ignored outweighs being the one chosen target.
    volume.SetIgnoredCharacter(&player);
    EXPECT_EQ(affected(volume), std::tuple(false, false, false));
}

TEST_F(CharacterAreaHitTest, TagsAndStatusDecideToo)
{
    const CharacterAreaHit& forWet = Volume(R"("_requiredEffectTags": ["tags/water.json"], "_ignorePassHit": true)");
    const CharacterAreaHit& forDry = Volume(R"("_forbiddenEffectTags": ["tags/water.json"])");
    const CharacterAreaHit& plain = Volume();
    const auto affects = [&] {
        return std::tuple(forWet.CanAffect(target), forDry.CanAffect(target), plain.CanAffect(target));
    };

    EXPECT_EQ(affects(), std::tuple(false, true, true));
    target.Effects().Add(Store<Effect>(R"({"type": "StatsEffect", "_tags": ["tags/water.json"]})"), nullptr);
    // The water tag swaps the two: the volume that requires it starts to work, the one that
    // forbids it stops.
    EXPECT_EQ(affects(), std::tuple(true, false, true));
    target.Effects().Add(Store<Effect>(R"({"type": "StatsEffect", "_statsModifiers": {"PassHitEffect": true}})"),
                         nullptr);
    // An actor that hits pass through is spared by the plain volume but not by the one that
    // ignores this status.
    EXPECT_EQ(affects(), std::tuple(true, false, false));

    const auto scope = target.StatsChanger();
    target.SetHP(0);
    // At 0 HP no setting helps any more, nor can an actor be hit whose spawn has only begun.
    EXPECT_EQ(affects(), std::tuple(false, false, false));
    EXPECT_FALSE(plain.CanAffect(BeginSpawn(StoreActor(Enemy))));
}

// The volume's own effect always stays first, and those of a record follow it. Handing over two,
// then one, then two shows that neither leftovers nor gaps remain from the record before.
TEST_F(CharacterAreaHitTest, ARecordsEffectsReplaceThoseOfThePreviousOne)
{
    CharacterAreaHit& volume = Volume(Endless);
    const EffectInfo own = volume.Effects().at(0);
    const EffectInfo a(&probe, 2, 1), b(&probe, 3, 1), c(&probe, 4, 1);
    const auto hand = [&](std::vector<EffectInfo> effects) {
        volume.SetHitInfo({.AdditionalEffects = std::make_shared<std::vector<EffectInfo>>(std::move(effects))});
        return volume.Effects();
    };

    EXPECT_THAT(hand({a, b}), ElementsAre(own, a, b));
    EXPECT_THAT(hand({c}), ElementsAre(own, c));
    EXPECT_THAT(hand({a, b}), ElementsAre(own, a, b));
}

TEST_F(CharacterAreaHitTest, DisablingForgetsTheUseButKeepsTheSourceAndTheRecord)
{
    CharacterAreaHit& volume = Volume();
    const auto shared = std::make_shared<GroupHit>();
    volume.SetGroupHit(shared);
    volume.OnColliderEnter(BodyOf(target));
    volume.SetIgnoredCharacter(&target);
    volume.SetEnabled(false);

    // The shared group keeps its count for the other volumes that use it, while this volume lets
    // go of it and starts with an empty one.
    EXPECT_EQ(shared->GetCharacterHitCount(target), 1);
    EXPECT_EQ(volume.GetGroupHit().GetCharacterHitCount(target), 0);
    EXPECT_EQ(volume.IgnoredCharacter(), nullptr);
    EXPECT_FALSE(volume.InitialPosition());

    volume.SetEnabled(true);
    // The position is gone while the volume is off and is taken from the remembered source when it
    // is switched on again.
    EXPECT_TRUE(Near(volume.InitialPosition().value(), {-20, 0, 0}));
    EXPECT_EQ(volume.GetHitInfo().HitValue, 100);

    events.clear();
    DestroyNow(host.GetObject());
    volume.SetEnabled(false);
    // Once the battle's host has been destroyed, switching off must not report anything.
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(CharacterAreaHitTest, TicksAtItsIntervalUpToTheLimitForOneActor)
{
    Volume(R"("_invulnerabilityDuration": 0.5, "_maxHitPerCharacter": 3)");
    // Hits fall at about 0, 0.5 and 1 s, and the looks at 0.45, 0.9, 1.35 and 1.8 s. A fourth hit
    // at 1.5 s would show in the last look, but the limit prevents it.
    for (const std::size_t hits : {1u, 2u, 3u, 3u}) {
        Run(0.45f);
        EXPECT_EQ(values.size(), hits);
    }
    MoveTo(target, FarAway);
    EXPECT_THAT(events, ElementsAre("hit", "hit", "hit", "exit"));
}

// The time of the latest hit is kept in the group, so both volumes wait for the same interval:
// about 0, 0.5 and 1 s make three hits, not six. Leaving and coming back does not restart it
// either.
TEST_F(CharacterAreaHitTest, NeitherASecondVolumeOfTheGroupNorComingBackSpeedsUpTheTicks)
{
    const auto group = std::make_shared<GroupHit>();
    Volume(R"("_invulnerabilityDuration": 0.5)").SetGroupHit(group);
    Volume(R"("_invulnerabilityDuration": 0.5)").SetGroupHit(group);
    Step(3);
    MoveTo(target, FarAway);
    MoveTo(target, {1, 0, 0});
    Run(1.1f);
    EXPECT_EQ(values.size(), 3u);

    BattleActor& spared = Target(FarAway);
    // Excluded before it arrives, so the actor is never hit although it stays inside for a whole
    // second.
    group->AddCharacterHit(spared, true);
    MoveTo(spared, {-1, 0, 0});
    Run(1.0f);
    EXPECT_EQ(spared.HP(), 10000);
}

TEST_F(CharacterAreaHitTest, TakesBackItsEndlessEffectsButNotItsTimedOnes)
{
    Effect& timed = Store<Effect>("timed.json", R"({"type": "StatsEffect"})");
    for (BattleActor* from : {&source, static_cast<BattleActor*>(nullptr)}) {
        CharacterAreaHit& volume = Volume(R"("_effects": [
            {"_effect": "probe.json", "_intensity": 1, "_duration": "Infinity"}, {"_effect": "timed.json"}])");
        volume.SetSource(from);
        volume.OnColliderEnter(BodyOf(target));
        // The second contact must not add the endless effect again, so a single exit is enough to
        // take it back.
        volume.OnColliderEnter(BodyOf(target));
        volume.OnColliderExit(BodyOf(target));

        // `TakeCalls` also empties the record, which lets the second round, without a source, be
        // compared with the same list.
        EXPECT_THAT(probe.TakeCalls(), ElementsAre("fx", "start 1", "end -1", "no fx"));
        EXPECT_TRUE(target.Effects().Contains(timed));
    }
}

// A volume must release what it holds by its own record of who is inside, not by asking again whom
// it may affect. Otherwise an actor that is ignored after entering would keep the endless effect
// for good.
TEST_F(CharacterAreaHitTest, AnActorThatBecameIgnoredIsStillReleased)
{
    for (const bool leaves : {true, false}) {
        CharacterAreaHit& volume = Volume(Endless);
        volume.OnColliderEnter(BodyOf(target));
        volume.SetIgnoredCharacter(&target);
        if (leaves)
            volume.OnColliderExit(BodyOf(target));
        else
            volume.SetEnabled(false);

        EXPECT_FALSE(target.Effects().Contains(probe));
    }
    EXPECT_THAT(events, ElementsAre("hit", "enter", "exit", "hit", "enter", "exit", "off"));
}

// No frame runs after the effect is added or removed, so the volume has to react to the change
// itself and not to a new contact. The second hit comes despite the endless interval, because
// starting to qualify counts as a new entry.
TEST_F(CharacterAreaHitTest, FollowsAnActorInsideThatStopsAndStartsQualifying)
{
    Effect& ghost = Store<Effect>(R"({"type": "StatsEffect", "_statsModifiers": {"PassHitEffect": true}})");
    Volume(R"("_invulnerabilityDuration": "Infinity")");
    Step(3);
    target.Effects().Add(ghost, nullptr);
    target.Effects().RemoveAllStack(ghost);

    EXPECT_THAT(events, ElementsAre("hit", "enter", "exit", "hit", "enter"));
}

TEST_F(CharacterAreaHitTest, DropsADyingOrDestroyedActorWithoutAnExit)
{
    BattleActor& doomed = Target({-1, 0, 0});
    CharacterAreaHit& volume = Volume(R"("_invulnerabilityDuration": 0.2)");
    Step(3);
    target.SetState(BattleActorState::Dying);
    DestroyNow(doomed.GetObject());
    // Long enough for two more ticks at 0.2 s. The log holds just the first hit on each actor, so
    // neither is ticked again or reported as leaving.
    Run(0.5f);
    volume.SetEnabled(false);

    EXPECT_THAT(events, ElementsAre("hit", "hit", "off"));
}

TEST_F(CharacterAreaHitTest, AWholeUseAllocatesNothingOnceWarm)
{
    WriteAsset("slow.json", R"({"type": "StatsEffect", "_duration": "Infinity", "_noConditionsRequired": true})");
    // Actor and volume are made without `Target` and `Volume`, whose listeners write to the logs
    // and could allocate memory themselves.
    BattleActor& victim = SpawnActor(Enemy, {-1, 0, 0});
    auto& volume = Build<CharacterAreaHit>(fmt::format(
        R"({{"components": {{{}, "CharacterAreaHit": {{"_hitValueBase": 5, "_effects": [{{"_effect": "slow.json"}}]}}}}}})",
        Sphere));
    const auto use = [&] {
        volume.SetEnabled(true);
        volume.SetSource(&source);
        volume.OnColliderEnter(BodyOf(victim));
        volume.SetEnabled(false);
    };
    // The first use may allocate, for instance to create the effect's state; what counts is that
    // the second finds everything ready.
    use();

    EXPECT_EQ(support::CountAllocations(use), 0);
    // Two uses of 5 damage each, so the measured one really did hit.
    EXPECT_EQ(victim.HP(), 90);
}

// Keeps a box-shaped area with a hole at x = 100, well away from the other volumes' place. The
// actor's own radius is ignored, so its centre alone decides where it is, and the endless interval
// gives one hit per entry.
class RoundedCornerTest : public CharacterAreaHitTest {
protected:
    /// A box that reaches 4 units out, less a capsule of radius 2 in its middle.
    SceneObject& area = Build(R"({"position": [100, 0, 0],
        "components": {
            "SphereCollider": {"_isTrigger": true, "_radius": 0},
            "CharacterAreaHit": {"_ignoreCharacterRadius": true, "_hitValueBase": 1, "_invulnerabilityDuration": "Infinity"},
            "OuterRoundedCornerTrigger": {"_boxCollider": "./Box", "_capsuleCollider": "./Capsule"}},
        "children": {
            "Capsule": {"layer": "HitEffectPhysic",
                        "components": {"CapsuleCollider": {"enabled": false, "_isTrigger": true, "_radius": 2, "_height": 9}}},
            "Box": {"layer": "HitEffectPhysic",
                    "components": {"BoxCollider": {"enabled": false, "_isTrigger": true, "_size": [8, 8, 8]}}}}})");

    // Measured from the area's centre, the places lie 6, 3 and 1 units out: beyond the box's reach
    // of 4, between 2 and 4, and inside the capsule's radius of 2.
    static constexpr Vector3 Outside{106, 0, 0};
    static constexpr Vector3 Rim{103, 0, 0};
    static constexpr Vector3 Hole{101, 0, 0};
};

TEST_F(RoundedCornerTest, OnlyThePartOfTheBoxOutsideTheCapsuleCounts)
{
    CharacterAreaHit& volume = area.RequireComponent<CharacterAreaHit>();
    volume.PostCharacterHit.Add(volume, [this] { events.emplace_back("hit"); });
    volume.PostCharacterExit.Add(volume, [this] { events.emplace_back("exit"); });

    for (const Vector3& place : {Rim, Hole, Rim, Outside})
        MoveTo(target, place);
    // Stepping into the hole counts as leaving even though the actor is still in the box, and
    // stepping back out to the rim counts as entering again.
    EXPECT_THAT(events, ElementsAre("hit", "exit", "hit", "exit"));
}

// The area is switched off while the actor stands in the hole, and the actor moves to the rim
// unseen. If the capsule contact were remembered, the second hit would not come.
TEST_F(RoundedCornerTest, ANewUseKnowsNothingOfTheLast)
{
    MoveTo(target, Rim);
    MoveTo(target, Hole);
    area.SetActive(false);
    MoveTo(target, Rim);
    area.SetActive(true);
    Step(3);

    EXPECT_EQ(values.size(), 2u);
}

// The actor vanishes inside the hole and returns outside the box. A remembered contact with the
// box could hit it out there, and one with the capsule could spare it in the rim; the expected
// single hit rules out both.
TEST_F(RoundedCornerTest, AnActorPutAwayInsideIsForgotten)
{
    MoveTo(target, Hole);
    target.GetObject().SetActive(false);
    target.GetTransform().SetPosition(Outside);
    target.GetObject().SetActive(true);
    Step(3);
    MoveTo(target, Rim);

    EXPECT_EQ(values.size(), 1u) << "it came back elsewhere, and then into the rim";
}

}  // namespace
}  // namespace battle
