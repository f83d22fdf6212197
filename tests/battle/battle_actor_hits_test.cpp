/*
 * Pins down what a hit does to its target, from the first handler to the last event. A hit passes
 * the PreHit handlers and the dodge, block and critical checks, is taken from the barrier before
 * the health, and then sends out its result. Its force, effects and grade are tested on actors
 * whose stats are picked to single out one rule. Random draws are checked by seeding the shared
 * generator and replaying the same numbers with a second one. The order of the draws and of the
 * rounding is therefore part of what is tested.
 */
#include "battle/actor_test.h"
#include "battle/battle_actor_effects.h"
#include "battle/effects/effect.h"
#include "battle/hits/hit_info.h"
#include "engine/math/random.h"
#include "support/allocation_count.h"

namespace battle::actor_test {
namespace {

using namespace engine;
using enum HitElement;

// The side a hit comes from. New actors face along z, so this is straight ahead and its negative
// is from behind.
constexpr Vector3 Front{0, 0, 1};

/// Notes the damage that it rode on, and may refuse.
class RidingEffect final : public Effect {
public:
    bool IsEarly = false;
    bool Refuses = false;
    std::vector<int> Damages;

    bool BeforeHit() const override { return IsEarly; }
    float Duration() const override { return 1.0f; }
    // Runs each time the effect is offered, so refused ones are noted too. An intensity of 0 is
    // the refusal.
    float GetActualIntensity(BattleActor&, BattleActor*, int damage, float) override
    {
        Damages.push_back(damage);
        return Refuses ? 0.0f : 1.0f;
    }
};

class ActorHitsTest : public ActorTest {
protected:
    static HitInfo RawHit(int value) { return {.HitElement = Raw, .HitValue = value}; }

    static bool Dodges(BattleActor& target, float accuracy = 0.0f)
    {
        // The value is 0, so asking costs no health. It is not free of traces, though, as a dodge
        // lowers the chance of the next ones for a while.
        const HitInfo hit{.HitElement = Raw, .HitValue = 0, .Accuracy = accuracy};
        return target.ApplyHit(hit, Front, nullptr).Detail == HitResultDetail::Missed;
    }

    /// Whether `work` takes a number from the shared generator.
    static bool Draws(const std::function<void()>& work)
    {
        // Seeds the shared generator, runs the work and compares the next number with the first
        // one of a fresh generator on the same seed. They are equal only if the work drew nothing.
        Random::Seed(7);
        work();
        return Random::Value() != RandomGenerator(7).Value();
    }
};

TEST_F(ActorHitsTest, HandlersRunInOrderAndMayRewriteAllButTheElement)
{
    BattleActor& target = Actor(Ally);
    target.PreHit.Add(target, [](BattleActor&, HitInfo& hit, Vector3, BattleActor*) {
        hit.HitValue *= 2;
        // The new value is used, so 10 becomes 20, but the element stays Raw and the hit does harm
        // instead of healing.
        hit.HitElement = RegenHP;
    });
    Note(target.PreHit, "pre");
    Note(target.PostHit, "post");
    Note(battle.ActorPostHit, "battle");
    Note(target.StatsChanged, "stats");

    EXPECT_EQ(Damage(target, 10), (HitResult{.Value = 20, .Element = Raw, .DisplayHit = true}));
    EXPECT_EQ(target.HP(), 80);
    EXPECT_EQ(Journal(), "pre post battle stats");
}

TEST_F(ActorHitsTest, AtZeroHealthOnlyThePlayerAndAnImmortalsHealGetThrough)
{
    BattleActor& player = Actor(Player);
    BattleActor& target = Actor(Enemy);
    // Immortality lets the target stand at zero health without dying.
    Apply(target, {.Immortality = true});
    Damage(target, 100);
    Note(target.PreHit, "pre");

    // Turned away before PreHit, as the empty journal shows.
    EXPECT_EQ(Damage(target, 5, &target), HitResult{});
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(Damage(target, 5, &player).Value, 5);
    target.ApplyHit(5, 0, RegenHP, 0, nullptr, false);
    EXPECT_EQ(target.HP(), 5);
    // An actor that is still spawning takes nothing, not even from the player.
    EXPECT_EQ(Damage(BeginSpawn(Original(Enemy)), 5, &player), HitResult{});
}

TEST_F(ActorHitsTest, DrawsDodgeCriticalAndSpreadInThatOrderAndRoundsAtEachStep)
{
    BattleActor& target = Actor(Ally, R"("MaxHPBase": 100000, "DodgeRate": 0.3, "MagicResistance": 0.25)");
    Apply(target, {.DamageReceivedAddP = 0.5f});
    const HitInfo hit{.HitElement = Magic, .HitValue = 97, .CriticalHitValue = 43, .CriticalHitRate = 0.5f};

    for (int seed = 0; seed < 40; ++seed) {
        RandomGenerator twin(seed);
        const bool isMissed = twin.Value() < 0.3f;
        // A miss skips the critical draw, and the next number then goes to the spread. The twin
        // has to do the same or it falls out of step.
        const int critical = !isMissed && twin.Value() < 0.5f ? 43 : 0;
        const float spread = twin.Range(-0.1f, 0.1f);
        // Each part is cut to a whole number before the next. With a spread of 0.05 the sum is 97
        // + 4 + 43 + 2 = 146. The resistance of 0.25 makes it 109, and the added half of damage
        // received makes it 163.
        const int total = (97 + int(spread * 97) + critical + int(spread * float(critical))) * 3 / 4 * 3 / 2;

        const int health = target.HP();
        Random::Seed(seed);
        const HitResult result = target.ApplyHit(hit, Front, nullptr);
        EXPECT_EQ(result.Value, total) << seed;
        EXPECT_EQ(result.IsCritical, critical > 0) << seed;
        // A missed hit still reports its full value, though the health stays as it was.
        EXPECT_EQ(health - target.HP(), isMissed ? 0 : total) << seed;
        // Lets 1.2 seconds pass, so that a dodge in this round does not lower the chance in the
        // next.
        Step(4, 0.3f);
    }
}

TEST_F(ActorHitsTest, RecentDodgesAccuracyAndSpeedDecideWhetherThereIsARoll)
{
    BattleActor& target = Actor(Ally, R"("DodgeRate": 1)");
    int dodges = 0;
    // No time passes, so no dodge is forgotten. After 8 of them the chance is 1 - 0.05 - 0.8 =
    // 0.15, and one more is possible. That leaves 0.05, which is too little for a roll, and the
    // many tries make sure that the ninth is reached.
    for (int i = 0; i < 300; ++i)
        dodges += Dodges(target, 0.05f);
    EXPECT_EQ(dodges, 9) << "each takes a tenth off, until a tenth or less is left";
    Run(1.1f);
    EXPECT_TRUE(Dodges(target));
    Run(1.1f);

    // The largest number below a tenth, which gets no roll. Exactly a tenth, further down, still
    // gets one.
    target.Stats().DodgeRate = std::nextafter(0.1f, 0.0f);
    EXPECT_FALSE(Draws([&] { Dodges(target); }));
    NavigatorOf(target).Speed = 3.0f;
    // Evading on the move raises the chance enough for a roll at an accuracy of 0.09, but not at
    // 0.11.
    Apply(target, {.EvadedMovement = true});
    EXPECT_FALSE(Draws([&] { Dodges(target, 0.11f); }));
    EXPECT_TRUE(Draws([&] { Dodges(target, 0.09f); }));

    BattleActor& edge = Actor(Ally, R"("DodgeRate": 0.1)");
    EXPECT_TRUE(Draws([&] { Dodges(edge); }));
    // The dodge rate is now above 1, and still a disabled actor cannot dodge.
    Apply(edge, {.DodgeRateAdd = 1, .Disable = true});
    EXPECT_FALSE(Dodges(edge));
}

TEST_F(ActorHitsTest, BlocksFromTheFrontUnlessShieldedOrFatigued)
{
    BattleActor& target = Actor(Ally, R"("BlockRange": "Medium", "MaxBPBase": 10)");
    const auto taken = [&](Vector3 from) { return target.ApplyHit(RawHit(7), from, nullptr).Value; };
    // The barrier is still up, so nothing is blocked and the full 7 is reported.
    EXPECT_EQ(taken(Front), 7);
    target.SetBP(0);
    // This lies about 39 degrees off the front and is blocked. The next one, at about 42 degrees,
    // is not.
    EXPECT_EQ(taken({0.8f, 0, 1}), 2);
    EXPECT_EQ(taken({0.9f, 0, 1}), 7);
    EXPECT_EQ(taken({0, 2, 1}), 7) << "the height counts";
    // Without stamina the actor is fatigued, and even a blow from straight ahead gets through.
    target.SetSP(0.0f);
    EXPECT_EQ(taken(Front), 7);
}

TEST_F(ActorHitsTest, TheBarrierTakesItsShareAndHandsTheRestOn)
{
    const struct {
        int Value, BP, HP;
        HitBarrier Barrier;
        const char* Events;
    } cases[] = {
        {20, 10, 100, HitBarrier::DamageBarrier, "post stats"},
        {30, 0, 100, HitBarrier::BreakBarrier, "post stats"},
        {100, 0, 30, HitBarrier::BreakBarrier, "stats post stats"},
    };
    for (const auto& test : cases) {
        BattleActor& target = Actor(Ally, R"("MaxBPBase": 30)");
        Note(target.PostHit, "post");
        Note(target.StatsChanged, "stats");
        const HitResult result = target.ApplyHit(test.Value, 0, Raw, 1.0f, nullptr, false);

        EXPECT_EQ(std::tuple(result.Value, target.BP(), target.HP()), std::tuple(test.Value, test.BP, test.HP));
        EXPECT_EQ(result.Barrier, test.Barrier);
        EXPECT_EQ(Journal(), test.Events);
        // The hit has a force of 1, but the stamina stays full when a barrier meets it.
        EXPECT_EQ(target.SP(), 1.0f);
    }
}

TEST_F(ActorHitsTest, ADodgedHitStillTakesBarrierAndOnlyTheOverflowCanBeCritical)
{
    BattleActor& dodger = Actor(Ally, R"("MaxBPBase": 30, "DodgeRate": 1)");
    EXPECT_EQ(Damage(dodger, 20).Detail, HitResultDetail::Missed);
    // The dodge protects only the health, so the barrier pays the 20.
    EXPECT_EQ(dodger.BP(), 10);

    BattleActor& target = Actor(Ally, R"("MaxBPBase": 30)");
    // The barrier takes all 10, so there is no overflow that could turn critical. It leaves 20 for
    // the next hit to break through.
    EXPECT_FALSE(target.ApplyHit(10, 40, Raw, 0, nullptr, false).IsCritical);
    EXPECT_EQ(target.ApplyHit(40, 40, Raw, 0, nullptr, false).Value, 20 + 40);
}

TEST_F(ActorHitsTest, TheInvulnerableReportAnEmptyHitAndStillHeal)
{
    BattleActor& target = Actor(Ally, R"("RecoveryRate": 1.5)");
    target.SetHP(50);
    Apply(target, {.Invulnerability = true});
    Note(target.PostHit, "post");

    // The result is empty but PostHit still fires, so listeners must cope with a hit that did
    // nothing.
    EXPECT_EQ(Damage(target, 10), HitResult{});
    EXPECT_EQ(Journal(), "post");
    // 5 * 1.5 = 7.5 is rounded up to 8.
    EXPECT_EQ(target.ApplyHit(5, 0, RegenHP, 0, nullptr, false).Regen(), 8);
    EXPECT_EQ(target.HP(), 58);
    // The largest int, with the recovery rate on top, must not overflow. It fills the health to
    // its maximum and no further.
    target.ApplyHit(std::numeric_limits<int>::max(), 1, RegenHP, 0, nullptr, false);
    EXPECT_EQ(target.HP(), 100);
}

TEST_F(ActorHitsTest, GradesDamageAgainstThePowerScaleFactor)
{
    using enum HitResultDetail;
    BattleActor& target = Actor(Ally, R"("PSF": 2, "MaxHPBase": 1000)");
    // With a PSF of 2 the default grade starts at exactly 30 and the high one at exactly 100.
    for (const auto& [value, grade] : {std::pair(29, LowDamage), {30, Default}, {99, Default}, {100, HighDamage}})
        EXPECT_EQ(Damage(target, value).Detail, grade) << value;
}

TEST_F(ActorHitsTest, ForceCostsStaminaDelaysCastsAndFatiguesAllButThePlayer)
{
    BattleActor& target = Actor(Enemy, R"("PSF": 2, "MaxHPBase": 1000, "ToughnessRate": 2)");
    const ManualAction& action = GiveAction(target);

    EXPECT_FALSE(target.ApplyHit(100, 50, Raw, 2.0f, nullptr, false).InflictFatigue);
    EXPECT_FLOAT_EQ(target.SP(), 0.4f);
    EXPECT_FLOAT_EQ(action.CastDelay, 1.2f);
    // After 1.9 seconds no stamina has come back, so the second hit finds 0.4, less than the 0.6
    // that the first one cost.
    Run(1.9f);
    EXPECT_FLOAT_EQ(target.SP(), 0.4f);
    EXPECT_TRUE(target.ApplyHit(100, 50, Raw, 2.0f, nullptr, false).InflictFatigue);
    // An actor that is already fatigued is not reported as fatigued again.
    EXPECT_FALSE(target.ApplyHit(100, 50, Raw, 2.0f, nullptr, false).InflictFatigue);

    BattleActor& player = Actor(Player);
    // Even a force of 10 leaves the player's stamina full.
    player.ApplyHit(50, 0, Raw, 10.0f, nullptr, false);
    EXPECT_EQ(player.SP(), 1.0f);
}

TEST_F(ActorHitsTest, EffectsRideBeforeOrAfterTheHitAndRefusalsAreToldOnce)
{
    auto& early = Assets::Create<RidingEffect>();
    auto& late = Assets::Create<RidingEffect>();
    early.IsEarly = early.Refuses = late.Refuses = true;
    // The late effect is listed first on purpose: when an effect runs depends on BeforeHit, not on
    // its place in the list.
    const std::vector<EffectInfo> effects{{&late, 1, 1}, {&early, 1, 1}};
    BattleActor& target = Actor(Ally, R"("BlockRange": "Wide")");
    Note(target.PostHit, "post");
    Note(target.EffectResisted, "resisted");
    Note(target.StatsChanged, "stats");

    BattleActor::ApplyHit(RawHit(10), target, &host, effects, -Front, {});
    EXPECT_EQ(Journal(), "post resisted stats");
    // Blocked, so the late effect is not even asked. The refusal of the early one alone is enough
    // for the event.
    BattleActor::ApplyHit(RawHit(10), target, &host, effects, Front, {});
    EXPECT_EQ(Journal(), "post resisted stats");
    early.Refuses = late.Refuses = false;
    // A hit of 0 raises no PostHit, but its effects are still applied.
    BattleActor::ApplyHit(RawHit(0), target, &host, effects, Front, {});
    EXPECT_EQ(Journal(), "stats");

    // Asked before the hit each time, when there is no damage to tell yet.
    EXPECT_THAT(early.Damages, testing::ElementsAre(0, 0, 0));
    EXPECT_THAT(late.Damages, testing::ElementsAre(10, 0)) << "not on the blocked hit";
    EXPECT_TRUE(target.Effects().Contains(late));
}

TEST_F(ActorHitsTest, AHitAllocatesNothing)
{
    BattleActor& source = Actor(Player);
    BattleActor& target = Actor(Enemy, R"("MaxHPBase": 10000, "MaxBPBase": 50, "DodgeRate": 0.8)");
    const HitInfo hit = HitInfo::From(source);
    const auto strike = [&] {
        // A hundred hits take the target through the barrier, dodges, loss of health and fatigue,
        // so the count covers more than one way through the code. The check for fatigue below
        // proves that they got that far.
        for (int i = 0; i < 100; ++i)
            BattleActor::ApplyHit(hit, target, &source, {}, Front, {});
    };
    EXPECT_EQ(support::CountAllocations(strike), 0);
    EXPECT_TRUE(target.IsFatigued());
}

}  // namespace
}  // namespace battle::actor_test
