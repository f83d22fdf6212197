/*
 * Checks how an actor's sheet turns base values, power scale factor, modifiers, passives and
 * listed actions into the values that the battle reads. Bundles go in through ApplyModifiers and
 * must come out through CancelModifiers with the same factor, after which the sheet is back at its
 * neutral values. Changes of the maxima also move the current health and barrier, and the expected
 * numbers fix the rounding and the limits. The last tests cover who owns an action and which
 * copies may be destroyed.
 */
#include "battle/actor_test.h"
#include "battle/effects/effect_tag.h"
#include "battle/effects/passive.h"

namespace battle::actor_test {
namespace {

using namespace engine;
using Sheet = BattleActorStats;

using ActorStatsTest = ActorTest;

TEST_F(ActorStatsTest, ScaledValuesRoundHalvesToEvenAndModifiedOnesTruncate)
{
    // 101 * 1.5 = 151.5 goes up to the even 152, and 103 * 1.5 = 154.5 goes down to the even 154.
    EXPECT_EQ(Actor(Ally, R"("PSF": 1.5, "MaxHPBase": 101)").MaxHP(), 152);
    EXPECT_EQ(Actor(Ally, R"("PSF": 1.5, "MaxHPBase": 103)").MaxHP(), 154);
    EXPECT_EQ(Original(Ally).Stats().ActualMaxHP(), 1) << "never reset";

    // The flat amount is added before the percentage: (99 + 51) * 2 = 300. 99 * 1.1 = 108.9 is cut
    // to 108. The result stays between 1 and the largest int, but an infinite percentage ends at
    // 1, not at the upper limit.
    const std::pair<StatsModifiers, int> cases[] = {
        {{.MaxHPAddP = 0.1f}, 108},   {{.MaxHPAdd = 51, .MaxHPAddP = 1.0f}, 300},
        {{.MaxHPAdd = -200}, 1},      {{.MaxHPAddP = 1e20f}, std::numeric_limits<int>::max()},
        {{.MaxHPAddP = Infinity}, 1},
    };
    for (const auto& [bundle, maxHP] : cases) {
        BattleActor& actor = Actor(Ally, R"("MaxHPBase": 99)");
        Apply(actor, bundle);
        EXPECT_EQ(actor.Stats().ActualMaxHP(), maxHP);
    }
}

TEST_F(ActorStatsTest, SizeAndRewardFollowRadiusRankAndTeam)
{
    using enum GameCharacterSize;
    // Each limit belongs to the larger size, as 0.45 is already Medium. Radius counts for the boss
    // here; before the rank is set, all four radii give Medium. The size is read anew after Rank
    // changes, with no reset in between.
    for (const auto& [radius, size] : {std::pair(0.4499f, Small), {0.45f, Medium}, {0.6f, Large}, {0.75f, Huge}}) {
        Sheet& stats = Actor(Enemy, fmt::format(R"("Radius": {})", radius)).Stats();
        EXPECT_EQ(std::pair(stats.Size(), stats.ExpReward()), std::pair(Medium, 100));
        stats.Rank = GameCharacterRank::Boss;
        EXPECT_EQ(std::pair(stats.Size(), stats.ExpReward()), std::pair(size, 1000));
    }
    EXPECT_EQ(Original(Ally, R"("Rank": "Boss")").Stats().ExpReward(), 0);
    EXPECT_EQ(Original(Enemy, R"("Rank": "Summon")").Stats().ExpReward(), 0);
}

TEST(PowerScaleFactorTest, ClimbsByDecadesAndCanBeReadBack)
{
    for (const auto& [level, factor] :
         {std::pair(1, 1.0f), {10, 1.3375f}, {11, 1.5f}, {50, 6.771094f}, {100, 51.41799f}})
        EXPECT_FLOAT_EQ(Sheet::GetPSF(level), factor);
    for (int level = 1; level <= Sheet::MaxLevel; ++level)
        EXPECT_EQ(Sheet::GetLevel(Sheet::GetPSF(level)), level);
    // Between two levels the result is interpolated: 1.4 lies 0.0625 above level 10, whose step to
    // level 11 is 0.1625, hence 10.3846. Factors beyond either end are held to levels 1 and 100,
    // while GetPSF throws for levels outside that range.
    for (const auto& [factor, level] : {std::pair(0.5f, 1.0f), {1.4f, 10.3846f}, {60.0f, 100.0f}})
        EXPECT_NEAR(Sheet::GetLevel(factor), level, 0.001f);

    EXPECT_TRUE(std::isnan(Sheet::GetLevel(NaN)));
    EXPECT_THROW(Sheet::GetPSF(0), std::out_of_range);
    EXPECT_THROW(Sheet::GetPSF(101), std::out_of_range);
}

TEST_F(ActorStatsTest, EachAmountMovesItsValueWithinItsBounds)
{
    using Bundle = StatsModifiers;
    // The value with an amount of 0.25, of -100 and of 100.
    const struct {
        float Bundle::*Amount;
        float (Sheet::*Value)() const;
        // Some limits are on a value derived from the sum. The stamina delay is the inverse of a
        // rate of 0.5, so 0.25 more gives 1 / 0.75, and a rate held at 0 gives Infinity. Impact
        // and toughness have no floor at 0: 1 - 100 = -99.
        float Raised, Lowest, Highest;
    } cases[] = {
        {&Bundle::MaxSPAdd, &Sheet::ActualMaxSP, 1.25f, 0, 101},
        {&Bundle::SPRecoveryAdd, &Sheet::ActualSPRecoveryDelay, 2 / 1.5f, Infinity, 2 / 201.0f},
        {&Bundle::CriticalBonusAdd, &Sheet::ActualCriticalHitBonus, 0.75f, 0, 100.5f},
        {&Bundle::CriticalBonusAddP, &Sheet::ActualCriticalHitBonus, 0.625f, 0, 50.5f},
        {&Bundle::CriticalRateAdd, &Sheet::ActualCriticalHitRate, 0.25f, 0, 1},
        {&Bundle::AttackRangeAdd, &Sheet::ActualAttackRange, 10.25f, 0, 110},
        {&Bundle::AttackRangeAddP, &Sheet::ActualAttackRange, 12.5f, 0, 1010},
        {&Bundle::AttackSpeedAddP, &Sheet::ActualAttackSpeed, 1 / 1.2f, 0.2f, 10},
        {&Bundle::CastSpeedAdd, &Sheet::ActualCastSpeed, 1.25f, 0.5f, 101},
        {&Bundle::CooldownReductionAdd, &Sheet::ActualCooldownReduction, 0.25f, 0, 0.5f},
        {&Bundle::DamageReceivedAddP, &Sheet::ActualDamageReceivedMultiplier, 1.25f, 0, 101},
        {&Bundle::DodgeRateAdd, &Sheet::ActualDodgeRate, 0.25f, 0, 1},
        {&Bundle::RecoveryRateAdd, &Sheet::ActualRecoveryRate, 1.25f, 0.5f, 2},
        {&Bundle::MovementSpeedAdd, &Sheet::ActualMovementSpeed, 3.25f, 1, 103},
        {&Bundle::MovementSpeedAddP, &Sheet::ActualTurnSpeed, 375, 45, 30300},
        {&Bundle::ImpactRateAddP, &Sheet::ActualImpactRate, 1.25f, -99, 101},
        {&Bundle::ToughnessRateAddP, &Sheet::ActualToughnessRate, 1.25f, -99, 101},
        {&Bundle::PerceptionAdd, &Sheet::BonusPerception, 0.25f, -100, 100},
        {&Bundle::BarrierAutoRegenDelayAdd, &Sheet::ActualBarrierAutoRegenDelay, 6.25f, 0, 106},
        {&Bundle::MeleeResistanceAdd, &Sheet::ActualMeleeResistance, 0.25f, -1, 1},
        {&Bundle::RangedResistanceAdd, &Sheet::ActualRangedResistance, 0.25f, -1, 1},
        {&Bundle::MagicResistanceAdd, &Sheet::ActualMagicResistance, 0.25f, -1, 1},
    };
    Sheet& stats = Actor(Ally).Stats();
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        Bundle bundle;
        bundle.*test.Amount = 0.25f;
        const float neutral = (stats.*test.Value)();
        // The factor scales the amount, so -400 and 400 turn 0.25 into -100 and 100. These numbers
        // are exact in binary, which lets the check after CancelModifiers demand the neutral value
        // without a tolerance.
        for (const auto& [factor, value] : {std::pair(1, test.Raised), {-400, test.Lowest}, {400, test.Highest}}) {
            stats.ApplyModifiers(bundle, static_cast<float>(factor));
            EXPECT_FLOAT_EQ((stats.*test.Value)(), value);
            stats.CancelModifiers(bundle, static_cast<float>(factor));
            EXPECT_EQ((stats.*test.Value)(), neutral);
        }
    }
}

TEST_F(ActorStatsTest, FlagsCountOnceForEachCallAndNeverBelowZero)
{
    const StatsModifiers bundle{.DelayCancel = true, .Root = true};
    Sheet& stats = Actor(Ally).Stats();
    // The factor scales amounts but not flags: 0 and 3 each count as one, and the bundle without
    // flags adds none.
    stats.ApplyModifiers(bundle, 0.0f);
    stats.ApplyModifiers(bundle, 3.0f);
    stats.ApplyModifiers(bundle.WithoutFlags(), 1.0f);
    EXPECT_EQ(stats.ModifierRooted(), 2);

    // One of the two calls is still in force, so the attack delay stays cancelled.
    stats.CancelModifiers(bundle, 3.0f);
    EXPECT_EQ(stats.ActualAttackDelay(), 0.0f);
    stats.ResetModifiers();
    stats.CancelModifiers(bundle, 0.0f);
    EXPECT_FALSE(stats.IsRooted());
}

TEST_F(ActorStatsTest, HealthRisesByAmountAndComesBackByRatio)
{
    const struct {
        int MaxHPAdd, Before, Applied, Wounded, Cancelled;
    } cases[] = {
        {50, 80, 130, 130, 87}, {-50, 80, 50, 50, 100}, {100, 100, 200, 9, 4},  // 4.5 goes to the even side
        {200, 100, 300, 1, 1},                                                  // an expiring buff does not kill
        {200, 100, 300, 0, 0},
    };
    // With a base of 100, the first case goes from 80 to 130 of 150 and returns to 130 * 100 / 150
    // = 86.67, rounded to 87. A lowered maximum only caps the health at first, 80 to 50, but
    // cancelling it restores the ratio, so 50 of 50 becomes 100. Living actors keep at least 1; a
    // health of 0 stays 0.
    for (const auto& test : cases) {
        BattleActor& actor = Actor(Ally);
        Apply(actor, {.Immortality = true});
        actor.SetHP(test.Before);
        Apply(actor, {.MaxHPAdd = test.MaxHPAdd});
        EXPECT_EQ(actor.HP(), test.Applied);
        actor.SetHP(test.Wounded);
        Cancel(actor, {.MaxHPAdd = test.MaxHPAdd});
        EXPECT_EQ(actor.HP(), test.Cancelled);
    }
}

TEST_F(ActorStatsTest, ABundleFillsTheBarrierThatItAddsAndShortensCooldownsOnce)
{
    BattleActor& actor = Actor(Ally, R"("MaxHPBase": 200, "MaxBPBase": 20)");
    const ManualAction& action = GiveAction(actor);
    actor.SetBP(5);
    const StatsModifiers bundle{.MaxHPAdd = 100, .MaxBPAdd = 10, .MaxBPAddMaxHPRatio = 0.5f, .CooldownDecrease = 1.5f};

    actor.Stats().ApplyModifiers(bundle, 2.0f);
    // The 5 left are joined by all that the bundle adds to the maximum: 2 * 10 flat and 200
    // through the health ratio. Cancelling cuts the barrier back to its old maximum of 20, but the
    // 2 * 1.5 seconds taken off the cooldown are not given back.
    EXPECT_EQ(actor.BP(), 225);
    actor.Stats().CancelModifiers(bundle, 2.0f);
    EXPECT_EQ(actor.BP(), 20);
    EXPECT_EQ(action.CooldownDecrease, 3.0f);
}

TEST_F(ActorStatsTest, EffectDurationsAddUpByTagAndVanishWithTheLastBundle)
{
    EffectTag& water = Assets::Load<EffectTag>("tags/water.json");
    const StatsModifiers bundle{.EffectDurationModifiers = {{water, 2.0f, -0.25f}}};
    BattleActor& actor = Actor(Ally);
    Sheet::Modifier sum;
    Apply(actor, bundle);
    Apply(actor, bundle);

    EXPECT_FALSE(actor.Stats().GetEffectDurationModifiers(Assets::Load<EffectTag>("tags/fatigue.json"), sum));
    EXPECT_TRUE(actor.Stats().GetEffectDurationModifiers(water, sum));
    EXPECT_EQ(std::pair(sum.Add, sum.AddP), std::pair(4.0f, -0.5f));

    Cancel(actor, bundle);
    Cancel(actor, bundle);
    // `sum` still holds 4 and -0.5 here, so the lookup has to clear it even when it returns false.
    EXPECT_FALSE(actor.Stats().GetEffectDurationModifiers(water, sum));
    EXPECT_TRUE(sum.IsNull());
}

TEST_F(ActorStatsTest, PassivesAreInForceBeforeTheVitalsAreFilled)
{
    // Level 2 picks the second entry of _levelInfos. Its 50 must count before the health is
    // filled, or the actor would start with 100 of 150.
    const Passive& hardy = Store<Passive>("hardy.json", R"({"type": "Passive", "_levelInfos": [{}, {"_effect":
        {"type": "StatsEffect", "_duration": "Infinity", "_noConditionsRequired": true,
         "_statsModifiers": {"MaxHPAdd": 50}}}]})");
    BattleActor& actor = Actor(Ally, R"("Passives": [{"_passive": "hardy.json", "_level": 2}])");

    EXPECT_EQ(actor.HP(), 150);
    EXPECT_EQ(actor.GetPassiveLevel(hardy), 2);
    EXPECT_EQ(Actor(Ally).GetPassiveLevel(hardy), 0);
}

TEST_F(ActorStatsTest, MakesItsListedActionsItsOwn)
{
    const auto& stored = Store<ManualAction>("far.json", R"({"components": {"ManualAction": {}}})");
    // Both spellings of the key are read. The null entry is skipped, the inactive child is
    // switched on, and the stored action is copied, which is why `stored` has no source
    // afterwards.
    for (const std::string_view key : {"_actions", "Actions"}) {
        BattleActor& actor =
            SpawnActor(Ally, {},
                       {.Stats = fmt::format(R"("{}": ["./near", null, "far.json"])", key),
                        .Children = R"("near": {"active": false, "components": {"ManualAction": {}}})"});

        std::string names;
        for (const Ref<BattleActionSlot>& slot : actor.Stats().Actions()) {
            names += slot->Name();
            EXPECT_EQ(slot->Current()->Source(), &actor);
            EXPECT_EQ(slot->GetTransform().Parent(), &actor.GetTransform());
            EXPECT_TRUE(slot->IsActiveAndEnabled());
        }
        EXPECT_EQ(names, "nearfar");
    }
    EXPECT_EQ(stored.Source(), nullptr);
}

TEST_F(ActorStatsTest, AnActionHasOneOwnerAndStoredOnesAreLeftAlone)
{
    auto& stored = Store<ManualAction>("far.json", R"({"components": {"ManualAction": {}}})");
    BattleActor& owner = Actor(Ally);
    Sheet& rival = Actor(Ally).Stats();
    ManualAction& action = GiveAction(owner);

    // Neither call has an effect while another actor owns the action.
    rival.AddAction(action);
    rival.RemoveAction(action, true);
    EXPECT_EQ(action.Source(), &owner);

    owner.Stats().RemoveAction(action, false);
    rival.AddAction(action);
    rival.AddAction(stored);
    EXPECT_THAT(owner.Stats().Actions(), testing::IsEmpty());
    const auto actions = rival.Actions();
    // The rival takes over the released action itself, but gets a copy of the stored one.
    ASSERT_THAT(actions, testing::ElementsAre(&action, testing::Ne(&stored)));

    rival.ClearActions(true);
    // This actor has only begun to spawn, and clearing its list must still spare the stored action
    // named there.
    BeginSpawn(Original(Ally, R"("_actions": ["far.json"])")).Stats().ClearActions(true);
    Step();
    EXPECT_FALSE(actions[0] || actions[1]);
    EXPECT_FALSE(stored.GetObject().IsDoomed());
}

}  // namespace
}  // namespace battle::actor_test
