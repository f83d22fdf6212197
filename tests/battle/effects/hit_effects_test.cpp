/*
 * Covers the effects that deal with hits: damage over time, rewriting an incoming hit, healing the
 * applier from a felled target, and firing projectiles. The shared fixture supplies an actor that
 * carries the effects and a shooter that attacks it. Effects are described by JSON fields,
 * applied, and judged by the health lost, the hit result, or the applications counted by the
 * onTarget and onSource probes.
 */
#include "battle/hits/hit_info.h"
#include "effect_kind_test.h"

namespace battle {
namespace {

using namespace engine;
using HitOverTimeTest = support::EffectKindTest;
using HitModifierTest = support::EffectKindTest;
using LifestealTest = support::EffectKindTest;
using ProjectileEffectTest = support::EffectKindTest;

constexpr std::string_view Burn = R"("_hitValueBase": 30, "_hitElement": "Raw", "_tickInterval": 1, "_duration": 5)";

TEST_F(HitOverTimeTest, SpreadsTheTotalOfItsLiveApplicationsOverItsTicks)
{
    std::vector<int> ticks;
    // Records the damage of each tick in order, and checks the source that it is credited to.
    actor.PostHit.Add(host, [&](BattleActor&, const HitResult& result, Vector3, BattleActor* source) {
        ticks.push_back(result.Damage());
        EXPECT_EQ(source, &shooter) << "the first applier keeps the credit";
    });
    Effect& burn = Give("HitOverTime", Burn);
    Run(2.4f);
    // The second application has no applier, yet later ticks must still name the shooter.
    effects.Add(burn, nullptr, 1.0f);
    EXPECT_NEAR(effects.GetTimeLeft(burn), 5.4f, 0.04f);

    Run(9.0f);
    // Two ticks fall before the second application at 2.4 seconds. Three fall while both are live
    // and pay 5 + 5, and the last two belong to the second alone.
    EXPECT_THAT(ticks, testing::ElementsAre(5, 5, 10, 10, 10, 5, 5));
}

TEST_F(HitOverTimeTest, TakesItsValueFromTheApplierAndTheHit)
{
    Effect& bleed = Define("HitOverTime", R"("_hitValueAttackPowerRatio": 0.5, "_hitValueDamageRatio": 0.25,
                                             "_hitElement": "Raw", "_tickInterval": 1)");
    // With neither an applier nor hit damage, both ratios have nothing to work on, so the effect
    // is refused.
    EXPECT_FALSE(effects.Add(bleed, nullptr, 1.0f, 1.5f));
    // The damage of 30 gives 30 * 0.25 = 7.5 and the shooter's attack power gives the other 5.
    // That is 12 per tick after rounding, and two ticks fit into 2.5 seconds.
    effects.Add(bleed, &shooter, 1.0f, 2.5f, 30);
    Run(4.0f);
    EXPECT_EQ(Lost(actor), 24) << "12.5 rounds to even, and without a duration of its own each tick is the total";
    EXPECT_THAT(support::ErrorOf([&] { Define("HitOverTime"); }), testing::HasSubstr("_tickInterval"));
}

TEST_F(HitOverTimeTest, TicksAsAPassive)
{
    // The passive goes onto the model before the spawn, because the new actor takes its stats from
    // there.
    model.Stats().Passives.emplace_back(EffectInfo(&Define("HitOverTime", Burn), 1.0f, 0.0f));
    BattleActor& burning = SpawnActor(model);
    Run(2.5f);
    EXPECT_EQ(Lost(burning), 10);
}

TEST_F(HitModifierTest, RewritesOnlyTheNextHitAndCompounds)
{
    Effect& modifier = Give("HitModifier", R"("_modifierHitValueMult": 1.5, "_modifierHitValueAdd": 1,
                                              "_displayDefaultPopup": false)");
    // A second application on top of the first. The factors multiply, 5 * 1.5 * 1.5 + 2 = 13.25;
    // adding up the two increases would give only 5 * 2 + 2 = 12.
    effects.Add(modifier, nullptr);
    const HitResult result = Damage(actor, 5);
    EXPECT_EQ(result.Value, 13);
    EXPECT_FALSE(result.DisplayHit);
    // The first hit has used the modifier up, so this one passes unchanged.
    EXPECT_EQ(Damage(actor, 5).Value, 5);
}

TEST_F(HitModifierTest, RewritesTheCriticalPartAndNeverGoesBelowZero)
{
    const auto rewritten = [this](std::string_view fields) {
        Give("HitModifier", fields);
        HitInfo hit{.HitValue = 10, .CriticalHitValue = 5, .CriticalHitRate = 0.25f};
        // Raises the event directly, so the handlers edit this local hit and no damage is dealt.
        actor.PreHit.Raise(actor, hit, Vectors::Zero, nullptr);
        return std::tuple(hit.HitValue, hit.CriticalHitValue, hit.CriticalHitRate);
    };
    EXPECT_EQ(rewritten(R"("_modifierCriticalHitValueMult": 0.5, "_modifierCriticalHitValueAdd": 1,
                           "_modifierCriticalRateAdd": 0.5)"),
              std::tuple(10, 3, 0.75f));
    // The sums would be -1, -1 and -0.75; all three stop at zero.
    EXPECT_EQ(rewritten(R"("_modifierHitValueAdd": -11, "_modifierCriticalHitValueAdd": -6,
                           "_modifierCriticalRateAdd": -1)"),
              std::tuple(0, 0, 0.0f));
}

TEST_F(HitModifierTest, TestsItsConditionsBeforeAndAfterTheHit)
{
    struct Case {
        std::string_view Condition;
        // Whether the conditions held before the hit, which doubles its value.
        bool Rewrites;
        // Whether they held after the hit, which applies the target effects.
        bool Reacts;
    };
    // The two health ranges tell the checks apart. From full health a hit of 10 ends at 0.9, so
    // [0.5, 0.9] fails before and holds after. With [0.9, 1] the hit is doubled to 20 and ends at
    // 0.8, so it holds before and fails after.
    const Case cases[] = {
        {R"("_requireBackAttack": true)", true, true},
        {R"("_requireFrontAttack": true, "_requireBackAttack": true)", false, false},
        {R"("_requireHPRange": [0.5, 0.9])", false, true},
        {R"("_requireHPRange": [0.9, 1])", true, false},
        {R"("_requireCritical": true)", true, false},
        {R"("_requireKill": true)", false, false},
        {R"("_requireTargetFatigue": true)", false, false},
        {R"("_ignoreBoss": true)", false, false},
        {R"("_triggerRate": 0)", false, false},
        {R"("_requiredEffectTags": ["tags/water.json"])", false, false},
        {R"("_forbiddenEffectTags": ["tags/water.json"])", true, true},
    };
    // Needed by the _ignoreBoss row; the other rows do not ask for the rank.
    actor.Stats().Rank = GameCharacterRank::Boss;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Condition);
        actor.SetHP(100);
        Give("HitModifier",
             fmt::format(R"({}, "_modifierHitValueMult": 2, "_targetEffects": {})", test.Condition, ListOf(onTarget)));
        EXPECT_EQ(Damage(actor, 10, &shooter).Value, test.Rewrites ? 20 : 10);
        // The rows hold only because Applications counts afresh from one call to the next.
        EXPECT_EQ(Applications(onTarget), test.Reacts);
    }
}

TEST_F(HitModifierTest, ItsChanceGivesOneAnswerForBothHalvesOfAHit)
{
    Effect& modifier = Define("HitModifier", R"("_triggerRate": 0.5, "_modifierHitValueAdd": 1, "_targetEffects": )" +
                                                 ListOf(onTarget));
    int triggers = 0;
    for (int i = 0; i < 40; ++i) {
        effects.Add(modifier, nullptr);
        // Either 0 or 1. The probe must have been applied just as often, so one roll has to decide
        // both the rewrite and the reaction.
        const int extra = Damage(actor, 1).Value - 1;
        EXPECT_EQ(Applications(onTarget), extra);
        triggers += extra;
    }
    // Forty even chances have a standard deviation of about 3.2, so a tolerance of 12 is nearly
    // four of them and chance failures are rare.
    EXPECT_NEAR(triggers, 20, 12);
}

TEST_F(HitModifierTest, CoolsDownForEachAttackerAndCopesWithoutOne)
{
    Effect& modifier =
        Define("HitModifier", R"("_cooldown": 1, "_modifierHitValueAdd": 3, "_sourceEffects": )" + ListOf(onSource));
    const auto hit = [&](BattleActor* attacker) {
        effects.Add(modifier, attacker);
        return Damage(actor, 1, attacker).Value;
    };
    EXPECT_EQ(hit(&shooter), 4);
    EXPECT_EQ(onSource.DamageSeen, 4);
    // Still within the second of cooldown for this attacker, so the hit keeps its value of 1.
    EXPECT_EQ(hit(&shooter), 1);
    // Without an attacker there is nobody to hold a cooldown, so both hits are rewritten. There is
    // nobody to receive the source effects either, so their count stays at one.
    EXPECT_EQ(hit(nullptr), 4);
    EXPECT_EQ(hit(nullptr), 4);
    EXPECT_EQ(Applications(onSource), 1);
    Run(1.1f);
    EXPECT_EQ(hit(&shooter), 4);
}

TEST_F(HitModifierTest, DoesNotReachIntoTheNextLifeUnlessItIsAPassive)
{
    Give("HitModifier", R"("_modifierHitValueAdd": 50)");
    actor.Stats().Passives.emplace_back(EffectInfo(&Define("HitModifier", R"("_modifierHitValueAdd": 2)"), 1.0f, 0.0f));
    for (int life = 0; life < 2; ++life) {
        actor.ForceUnspawn();
        // The test depends on the pool handing back the same object, since leftovers could show
        // only there.
        ASSERT_EQ(&SpawnActor(model), &actor);
    }
    // 1 + 2 from the passive. The 50 is gone, and a passive that piled up over the two lives would
    // give 5.
    EXPECT_EQ(Damage(actor, 1).Value, 3);
}

TEST_F(LifestealTest, HealsTheApplierOfAFelledTarget)
{
    Effect& steal = Define("Lifesteal", R"("_targetMaxHPRatio": 0.4, "_sourceMaxHPMaxRatio": 0.32)");
    shooter.SetHP(10);
    // The target is still alive, so there is nothing to steal.
    EXPECT_FALSE(effects.Add(steal, &shooter));

    // The effect travels with the killing hit. The heal is 0.4 of the target's 100 health, capped
    // at 0.32 of the shooter's own, so 10 + 32 = 42.
    BattleActor::ApplyHit({.HitElement = HitElement::Raw, .HitValue = 100}, actor, &shooter, {{&steal, 1.0f, 0.0f}}, {},
                          {});
    EXPECT_EQ(shooter.HP(), 42);
    EXPECT_FALSE(effects.Add(steal, nullptr));

    shooter.Stats().RecoveryRate = 0.5f;
    effects.Add(steal, &shooter);
    // The capped 32 * 0.5 * 0.5 = 8 is added to 42.
    EXPECT_EQ(shooter.HP(), 50) << "the rate counts twice";
}

TEST_F(ProjectileEffectTest, FiresWholeListsAtWeakTargetsAndCanSpareThem)
{
    const std::string group = GroupData("DirectionalProjectile",
                                        {.Fields = R"("_speedOverTime": 15)", .Volume = R"("_maxHitPerCharacter": 1)"});
    Effect& volley = Define("Projectile", fmt::format(R"("_hpBelowPercent": 0.5, "_projectiles": [{}])", group));
    // The limit is inclusive: 51 of 100 is refused and 50 is accepted.
    actor.SetHP(51);
    EXPECT_FALSE(effects.Add(volley, &shooter));
    actor.SetHP(50);
    // Accepted although there is no applier to fire from. Neither this nor the list with a null
    // entry below may put a projectile in the air.
    EXPECT_TRUE(effects.Add(volley, nullptr));
    Give("Projectile", fmt::format(R"("_projectiles": [{}, null])", group));
    EXPECT_TRUE(Flying().empty());

    effects.Add(volley, &shooter);
    Run(1.0f);
    EXPECT_EQ(actor.HP(), 40);

    BattleActor& behind = SpawnActor(Enemy, {0, 0, 5});
    // The projectile passes the actor, whose health stays at 40, and hits the one standing behind
    // it.
    Give("Projectile", fmt::format(R"("_ignoreTarget": true, "_projectiles": [{}])", group));
    Run(1.0f);
    EXPECT_EQ(actor.HP(), 40);
    EXPECT_EQ(Lost(behind), 10);
}

}  // namespace
}  // namespace battle
