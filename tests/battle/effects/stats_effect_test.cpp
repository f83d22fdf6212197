/*
 * Checks when a StatsEffect puts its bundle of stat modifiers on an actor and when it takes it off
 * again. Most tests apply one effect, change the actor's state, and compare the added attack power
 * and the silence count with On or Off. Together they cover scaling with intensity, the conditions
 * and how they are followed, and the ways an effect can be refused or removed. Several of them
 * remove the effect from inside an event or an application, where a bundle could easily be left
 * behind or withdrawn twice.
 */
#include "battle/effects/stats_effect.h"

#include "battle/battle_actor_effects.h"
#include "support/battle/battle_test.h"
#include "support/battle/scripted_action.h"

namespace battle {
namespace {

using namespace engine;

class StatsEffectTest : public support::BattleTest {
protected:
    /// Its bundle adds 10 to the attack power, and silences.
    Effect& Define(std::string_view members)
    {
        // Zero leaves intensity and duration open, so the arguments of Add decide them. The
        // members come last, after a comma, so they must not be empty.
        return Store<Effect>(fmt::format(R"({{"type": "StatsEffect", "_intensity": 0, "_duration": 0,
            "_statsModifiers": {{"AttackPowerAdd": 10, "Silence": true}}, {}}})",
                                         members));
    }

    Effect& Give(std::string_view members)
    {
        Effect& effect = Define(members);
        // Infinite, so that only a condition or a removal can switch the bundle off.
        effects.Add(effect, nullptr, 1.0f, Infinity);
        return effect;
    }

    /// The attack power that the bundle has added, and the count of its flag.
    std::pair<int, int> Bundle() const { return {actor.Stats().BonusAttackPower(), actor.Stats().ModifierSilenced()}; }

    // The bundle in place once: 10 attack power and one silence.
    static constexpr std::pair On{10, 1};
    static constexpr std::pair Off{0, 0};
    // Tests that loop over these expect the same outcome with and without the check of conditions.
    static constexpr std::string_view BothWays[] = {R"("_noConditionsRequired": true)",
                                                    R"("_noConditionsRequired": false)"};

    // Must stay above effects, which is a reference into this actor.
    BattleActor& actor = SpawnActor(Enemy);
    BattleActorEffects& effects = actor.Effects();
};

TEST_F(StatsEffectTest, ScalesWithTheIntensityOnlyWhenAskedAndHoldsItsFlagsOnce)
{
    for (const std::string_view way : BothWays) {
        for (const bool scales : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, scales: {}", way, scales));
            Effect& effect = Define(fmt::format(R"({}, "_useModifierIntensityFactor": {})", way, scales));
            // The intensities total 4, fall to 2 after 0.25 seconds, to 1 after 0.75, and to
            // nothing after 1.25.
            effects.Add(effect, nullptr, 2.0f, 0.25f);
            effects.Add(effect, nullptr, 1.0f, 0.75f);
            effects.Add(effect, nullptr, 1.0f, 1.25f);

            // Samples at 0, 0.5 and 1 second, each a quarter of a second away from the nearest
            // expiry, so frame timing cannot tip the result. Scaling gives 40, 20 and 10;
            // otherwise the power stays at 10. The flag counts once in both cases.
            for (const int scaled : {40, 20, 10}) {
                EXPECT_EQ(Bundle(), std::pair(scales ? scaled : 10, 1));
                Run(0.5f);
            }
            EXPECT_EQ(Bundle(), Off);
        }
    }
}

TEST_F(StatsEffectTest, ItsFlagsLastExactlyAsLongAsTheStack)
{
    for (const std::string_view way : BothWays) {
        SCOPED_TRACE(way);
        Effect& effect = Define(fmt::format(R"({}, "_maxIntensity": 2)", way));
        // One application more than the maximum intensity of 2 allows.
        for (int i = 0; i < 3; ++i)
            effects.Add(effect, nullptr, 1.0f, 9.0f);

        // Takes off only part of the stack, so the bundle and its flag must stay.
        effects.Remove(effect, &actor);
        EXPECT_EQ(Bundle(), On);
        effects.RemoveAllStack(effect);
        EXPECT_EQ(Bundle(), Off);
    }
}

TEST_F(StatsEffectTest, FollowsTheHealthAndRemembersIntensityGainedMeanwhile)
{
    Effect& effect = Give(R"("_hpRange": [0.5, 1], "_useModifierIntensityFactor": true)");
    // Exactly 0.5 of full health, the inclusive lower end of the range; 49 is just outside.
    actor.SetHP(50);
    EXPECT_EQ(Bundle(), On);
    actor.SetHP(49);
    // Added while the bundle is off. It must not show yet, but it has to count later: 1 + 2 makes
    // 30 at the return.
    effects.Add(effect, nullptr, 2.0f, 9.0f);
    EXPECT_EQ(Bundle(), Off);

    actor.SetHP(80);
    EXPECT_EQ(Bundle(), std::pair(30, 1));
    effects.RemoveAllStack(effect);
    // Health inside the range must not bring back an effect that has been removed.
    actor.SetHP(90);
    EXPECT_EQ(Bundle(), Off);
}

TEST_F(StatsEffectTest, StartsWarmedUpButComesBackOnlyAfterTheWarmUp)
{
    Give(R"("_hpRange": [0.5, 1], "_meetsConditionsWarmUp": 1, "_requireActiveUpdate": true)");
    // Half of the warm-up time, yet the bundle is already on, because the first check skips the
    // wait.
    Run(0.5f);
    EXPECT_EQ(Bundle(), On);

    // No frame passes between the two changes, but the short dip must still start the warm-up
    // again: off after 0.9 seconds, on after 1.2.
    actor.SetHP(10);
    actor.SetHP(100);
    Run(0.9f);
    EXPECT_EQ(Bundle(), Off);
    Run(0.3f);
    EXPECT_EQ(Bundle(), On);
}

TEST_F(StatsEffectTest, EachConditionSwitchesTheBundle)
{
    StatsModifiers barrier;
    barrier.MaxBPAdd = 10;
    const struct {
        std::string_view Condition;
        // The order of the rows matters, since each change stays in force for the next ones.
        // Casting, switched on in the first row, is what keeps the second row off at the start.
        // The barrier broken in the fourth row is what the fifth one restores.
        std::function<void()> Change;
    } cases[] = {
        {"_requireCasting", [&] { actor.SetIsCasting(true); }},
        {"_requireNotCasting", [&] { actor.SetIsCasting(false); }},
        {"_requireFatigue", [&] { actor.SetSP(0.0f); }},
        {"_requireDestroyedBarrier",
         [&] {
             // A destroyed barrier needs a maximum above zero first. Without this an empty barrier
             // would just mean that the actor has none.
             actor.Stats().ApplyModifiers(barrier, 1.0f);
             actor.SetBP(0);
         }},
        {"_requireActiveBarrier", [&] { actor.SetBP(5); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Condition);
        Effect& effect = Give(fmt::format(R"("{}": true)", row.Condition));
        EXPECT_EQ(Bundle(), Off);
        row.Change();
        // Raised by hand, so the rows do not depend on the setters announcing the change.
        actor.RaiseStatsChanged();
        EXPECT_EQ(Bundle(), On);
        effects.RemoveAllStack(effect);
    }

    // Neither condition holds for this actor at rest. The single bundle at the end therefore comes
    // from the third effect alone.
    Give(R"("_requireMoving": true)");
    Give(R"("_requireNotDetected": true)");
    EXPECT_EQ(Bundle(), Off);
    Give(R"("_requireNotMoving": true)");
    EXPECT_EQ(Bundle(), On);
}

TEST_F(StatsEffectTest, FollowsTheStepsOfAnActionWhoseTagsCountOnlyWhileItExecutes)
{
    auto& action = actor.GetObject().AddComponent<support::ScriptedAction>();
    action.SetSource(&actor);
    action.ExecutionTags = 0b100;
    Give(R"("_hpRange": [0, 0.5], "_noStatsConditionsRequired": true)");
    // A quarter of full health lies inside [0, 0.5], so the condition already holds and only the
    // trigger for checking it is missing.
    actor.SetHP(actor.MaxHP() / 4);
    EXPECT_EQ(Bundle(), Off) << "a change of stats is not followed";

    // Starting the action makes the effect look again. The action's tags are not counted before
    // the step becomes Executing.
    ASSERT_TRUE(actor.ExecuteAction(action, SpawnActor(Ally, {0, 0, 3})));
    EXPECT_EQ(Bundle(), On);
    EXPECT_EQ(effects.GetTagMask(), 0u);
    action.SetStep(ActionStep::Executing);
    EXPECT_EQ(effects.GetTagMask(), action.ExecutionTags);
    action.OnEnd();
    EXPECT_EQ(effects.GetTagMask(), 0u);
}

TEST_F(StatsEffectTest, CountsTheChosenTeamsAndThePlayersInRange)
{
    SpawnActor(Ally, {2, 0, 0});
    SpawnActor(Player, {0, 0, 2});
    BattleActor& friendly = SpawnActor(Enemy, {-20, 0, 0});
    // The player counts on top of the chosen team, while the ally does not. That makes one, short
    // of the two required. The actor itself must not count either, or it would be the second.
    Give(R"("_usesCharacterRange": true, "_characterInRange": true, "_characterInRangeCount": 2,
            "_characterTeam": "Enemy", "_requireActiveUpdate": true)");
    EXPECT_EQ(Bundle(), Off);

    // Now the second character in range; the active update notices it without an event.
    friendly.GetTransform().SetPosition({-3, 0, 0});
    Run(0.3f);
    EXPECT_EQ(Bundle(), On);

    // Characters are in range, so this effect adds nothing and the count stays at one.
    Give(R"("_usesCharacterRange": true, "_characterNotInRange": true)");
    EXPECT_EQ(Bundle(), On);
}

TEST_F(StatsEffectTest, MayLookAtTheConditionsWithItsOwnBundleInPlace)
{
    for (const bool looksAfter : {false, true}) {
        // The barrier this effect requires comes only from its own bundle. Checked beforehand, the
        // maximum is 0 and the condition fails; checked with the bundle in place, it is 20 and
        // holds.
        Effect& shield = Store<Effect>(fmt::format(R"({{"type": "StatsEffect", "_requireActiveBarrier": true,
            "_checkConditionsAfterAddingEffect": {}, "_statsModifiers": {{"MaxBPAdd": 20}}}})",
                                                   looksAfter));
        effects.Add(shield, nullptr);
        EXPECT_EQ(actor.Stats().ActualMaxBP(), looksAfter ? 20 : 0);
        effects.RemoveAllStack(shield);
    }
}

TEST_F(StatsEffectTest, DamageRemovesItButHealingDoesNot)
{
    Effect& effect = Give(R"("_removedWhenDamaged": true)");
    // A hit of the healing element must not be taken for damage.
    actor.ApplyHit(5, 0, HitElement::RegenHP, 0.0f, nullptr, true);
    EXPECT_EQ(Bundle(), On);

    Damage(actor, 1);
    EXPECT_FALSE(effects.Contains(effect));
    EXPECT_EQ(Bundle(), Off);
}

TEST_F(StatsEffectTest, FailedConditionsMayRemoveIt)
{
    const std::string_view fragile = R"("_hpRange": [0.5, 1], "_notMeetingConditionsRemovesEffect": true)";
    Effect& first = Give(fragile);
    Effect& second = Give(fragile);
    // One change makes both effects remove themselves. Removing the first must not keep the second
    // from being reached.
    actor.SetHP(10);

    EXPECT_FALSE(effects.Contains(first));
    EXPECT_FALSE(effects.Contains(second));
    EXPECT_EQ(Bundle(), Off);
}

TEST_F(StatsEffectTest, ARaiseInProgressPassesByAStateThatHasBeenStopped)
{
    Effect& effect = Define(R"("_removedWhenDamaged": true)");
    const auto remove = [&] { effects.RemoveAllStack(effect); };

    // Registered before the effect is added, so that the stack can be removed while the same hit
    // is still being announced to the effect's own state.
    actor.PostHit.Add(actor, remove);
    effects.Add(effect, nullptr, 1.0f, 9.0f);
    Damage(actor, 1);
    EXPECT_EQ(Bundle(), Off);

    // Keeps the handler idle while the effect is being added, so it removes the stack only during
    // the raise below.
    bool isArmed = false;
    actor.StatsChanged.Add(actor, [&] {
        if (isArmed)
            remove();
    });
    effects.Add(effect, nullptr, 1.0f, 9.0f);
    isArmed = true;
    actor.RaiseStatsChanged();
    EXPECT_EQ(Bundle(), Off);
    // The handler refers to the local isArmed, so it must not outlive this test.
    actor.StatsChanged.RemoveAll(actor);
}

TEST_F(StatsEffectTest, ABundleThatBreaksItsOwnConditionIsRemovedInsideTheApplication)
{
    for (const bool updatesActively : {false, true}) {
        Effect& effect = Store<Effect>(fmt::format(R"({{"type": "StatsEffect", "_hpRange": [0, 0.5],
            "_notMeetingConditionsRemovesEffect": true, "_requireActiveUpdate": {},
            "_statsModifiers": {{"MaxHPAdd": 900, "Silence": true}}}})",
                                                   updatesActively));
        // 40 of 100 meets the range. The bundle then breaks it because health rises with the
        // maximum: 940 of 1000 is outside, whereas 40 of 1000 would still be inside.
        actor.SetHP(40);
        // Taken before the application, to show that no update routine is left running for the
        // removed effect.
        const int routines = Routines::RunningCount();

        // Reports success, even though the effect is already gone when the call returns.
        EXPECT_TRUE(effects.Add(effect, nullptr));

        EXPECT_FALSE(effects.Contains(effect));
        EXPECT_EQ(Bundle(), Off);
        EXPECT_EQ(Routines::RunningCount(), routines);
    }
}

TEST_F(StatsEffectTest, TagsAndResistanceRefuseIt)
{
    Effect& forWet = Define(R"("_requiredEffectTags": ["tags/water.json"])");
    // In mode Any the water tag alone is enough to refuse, though the fatigue tag is absent.
    Effect& forDry =
        Define(R"("_forbiddenEffectTags": {"_tags": ["tags/water.json", "tags/fatigue.json"], "_mode": "Any"})");
    Effect& soak = Define(R"("_tags": ["tags/water.json"], "_canBeResisted": true)");
    const auto accepts = [&](Effect& effect) { return effects.Add(effect, nullptr, 1.0f, 9.0f); };

    EXPECT_FALSE(accepts(forWet));
    EXPECT_TRUE(accepts(forDry));
    EXPECT_TRUE(accepts(soak));
    EXPECT_TRUE(accepts(forWet));
    EXPECT_FALSE(accepts(forDry));

    // Cuts the duration of water effects by 100 percent: 9 * (1 - 1) = 0. A resistible effect with
    // no time left is refused.
    accepts(Store<Effect>(R"({"type": "StatsEffect",
        "_statsModifiers": {"EffectDurationModifiers": [{"Tag": "tags/water.json", "AddP": -1}]}})"));
    EXPECT_FALSE(accepts(soak));
}

}  // namespace
}  // namespace battle
