/*
 * Drives the effects that react to hits, deaths, action steps and time, and the groups that bundle
 * effects. The outcome is read from the damage that gets through, from the actor's stats, or from
 * how often the probes `onTarget` and `onSource` were applied. Many tests add the same effect
 * twice on purpose, to pin down what a second application refills, shares or leaves alone.
 */
#include "effect_kind_test.h"
#include "library/navigation/navigator.h"
#include "support/battle/scripted_action.h"

namespace battle {
namespace {

using namespace engine;

// Turns a row of hits into a row of results of the same length, so that the firing pattern of a
// trigger can be compared as one string.
class HitTriggerTest : public support::EffectKindTest {
protected:
    /// Which of the hits, half a second apart, did no harm: `a` is one of the shooter, `-` one of nobody, and a space
    /// is a hit left out.
    std::string Shrugged(std::string_view fields, std::string_view hits)
    {
        // Each call starts from 100 HP without the trigger of the call before, so the rows of one
        // test do not influence each other.
        effects.Clear(false);
        actor.SetHP(100);
        // Invulnerability on the firing hit makes the firing visible: that hit has a value of 0
        // and becomes an `X`.
        Give("HitTrigger", fmt::format(R"("_hitStatsModifiers": {{"Invulnerability": true}}, {})", fields));
        std::string shrugged;
        for (const char hit : hits) {
            shrugged += hit == ' ' ? ' ' : Damage(actor, 10, hit == 'a' ? &shooter : nullptr).Value == 0 ? 'X' : '.';
            // Time passes for a left-out hit as well, so `a a` is two hits a whole second apart.
            Run(0.5f);
        }
        return shrugged;
    }
};
using TriggerTest = support::EffectKindTest;

TEST_F(HitTriggerTest, FiresOnTheCountedHitThatMeetsItsConditions)
{
    EXPECT_EQ(Shrugged(R"("_hitCount": 2)", "aaaaaa"), ".X.X.X");
    // Two firings use the trigger up, so the third pair does full harm.
    EXPECT_EQ(Shrugged(R"("_hitCount": 2, "_triggerCount": 2)", "aaaaaa"), ".X.X..");
    // The source changes on each of the first four hits, which restarts the count; only the last
    // two come from the same one.
    EXPECT_EQ(Shrugged(R"("_hitCount": 2, "_hitCountSameSource": true)", "a-a--"), "....X");
    // The hits fall at 0, 1, 2 and 2.5 seconds. Only the last gap, 0.5, is within the interval of
    // 0.7.
    EXPECT_EQ(Shrugged(R"("_hitCount": 2, "_hitInterval": 0.7)", "a a aa"), ". . .X");
    // After the firing at 0 the hits at 0.5 and 1.0 are within the cooldown of 1.2; the one at 1.5
    // fires again.
    EXPECT_EQ(Shrugged(R"("_hitCount": 1, "_cooldown": 1.2)", "aaaaa"), "X..X.");
    // Three harmful hits of 10 bring the HP from 100 to 70, and the fourth is the first to fire.
    // The fifth does harm again and the sixth completes the next pair.
    EXPECT_EQ(Shrugged(R"("_hitCount": 2, "_hpBelowPercent": 0.7)", "aaaaaa"), "...X.X");
    EXPECT_EQ(Shrugged(R"("_hitCount": 1, "_requireBP": true)", "aa"), "..");
}

TEST_F(HitTriggerTest, AddsItsEffectsAndLeavesWhenItsRefilledTriggersAreSpent)
{
    Effect& trigger = Give("HitTrigger", fmt::format(R"("_hitCount": 1, "_triggerCount": 2, "_maxTriggerCount": 3,
        "_hitTargetEffects": {}, "_hitSourceEffects": {})",
                                                     ListOf(onTarget), ListOf(onSource)));
    // The second application refills the triggers: 2 + 2 is capped at the maximum of 3. So three
    // of the four hits below fire, and the trigger then leaves.
    effects.Add(trigger, nullptr);
    Damage(actor, 1);
    for (int i = 0; i < 3; ++i)
        Damage(actor, 1, &actor);

    EXPECT_EQ(Applications(onTarget), 3);
    // The first hit names no source, so just the two firings on the actor's own hits have somebody
    // to give this effect to.
    EXPECT_EQ(Applications(onSource), 2);
    // The added effects carry the applier of the trigger, not the attacker, and the later
    // application with a null applier has not replaced it.
    EXPECT_EQ(onSource.SourceSeen, &shooter);
    EXPECT_FALSE(effects.Contains(trigger));
}

TEST_F(HitTriggerTest, HoldsItsModifiersOnceWhileArmedAndDropsThemWithTheStack)
{
    Effect& trigger =
        Give("HitTrigger", R"("_hitCount": 1, "_requireBlock": true, "_hitStatsModifiers": {"Root": true})");
    // Neither hit is blocked, so the trigger stays armed. The second hit must not add the modifier
    // again, hence a count of 1 and not 2.
    Damage(actor, 1);
    Damage(actor, 1);
    EXPECT_EQ(actor.Stats().ModifierRooted(), 1);
    effects.RemoveAllStack(trigger);
    EXPECT_EQ(actor.Stats().ModifierRooted(), 0);

    effects.Add(trigger, nullptr);
    Damage(actor, 1);
    // Blocking starts only after the arming hit, so that the first hit arms the trigger and the
    // second completes it.
    actor.Stats().BlockRange = BlockRange::Wide;
    Damage(actor, 1, &SpawnActor(Ally, {0, 0, 6}));
    EXPECT_EQ(actor.Stats().ModifierRooted(), 0) << "a block completes the firing";
}

TEST_F(HitTriggerTest, IsSilentOnceAnEarlierHandlerOfTheHitHasRemovedIt)
{
    // The order of the two Give calls matters: the modifier has to handle the hit first, to remove
    // the trigger by its tag.
    Give("HitModifier", R"("_removedEffectTags": ["tags/water.json"])");
    Give("HitTrigger",
         R"("_hitCount": 1, "_tags": ["tags/water.json"], "_hitStatsModifiers": {"Invulnerability": true})");
    // A firing would have made this hit worth 0.
    EXPECT_EQ(Damage(actor, 10).Value, 10);
    EXPECT_EQ(CountLogged("prehit trigger"), 0);
}

TEST_F(TriggerTest, PreKillCallsOffAsManyDeathsAsItHasTriggers)
{
    Effect& lastStand = Define("PreKillTrigger", fmt::format(R"("_maxTrigger": 2, "_cancelKill": true,
        "_hitTargetEffects": {}, "_hitSourceEffects": {})",
                                                             ListOf(onTarget), ListOf(onSource)));
    // Two applications give two triggers, and each cancelled death uses one.
    shooter.Effects().Add(lastStand, &shooter);
    shooter.Effects().Add(lastStand, &shooter);

    // The second killer is nobody: the death is still called off, but `onSource` has no one to go
    // to, so it is applied once and `onTarget` twice.
    for (const auto& [killer, survives] :
         {std::pair<BattleActor*, bool>{&actor, true}, {nullptr, true}, {&actor, false}}) {
        // With 1 HP left, the 5 damage is deadly in each round.
        shooter.SetHP(1);
        Damage(shooter, 5, killer);
        Step();
        EXPECT_EQ(shooter.IsAlive(), survives);
        EXPECT_EQ(shooter.Effects().Contains(lastStand), survives);
    }
    EXPECT_EQ(Applications(onTarget), 2);
    EXPECT_EQ(Applications(onSource), 1);
}

TEST_F(TriggerTest, ActionTriggersOnceAtItsEndOfTheExecution)
{
    auto& action = actor.GetObject().AddComponent<support::ScriptedAction>();
    action.SetSource(&actor);
    // Give applies the trigger and Add applies it again, yet its effect is expected just once per
    // execution.
    effects.Add(Give("ActionTrigger", R"("_sourceEffects": )" + ListOf(onTarget)), nullptr);
    Give("ActionTrigger", R"("_triggerBeforeExecution": true, "_sourceEffects": )" + ListOf(onSource));

    action.SetStep(ActionStep::PreExecuting);
    action.SetStep(ActionStep::Executing);
    EXPECT_EQ(Applications(onSource), 1);
    EXPECT_EQ(Applications(onTarget), 0);
    action.SetStep(ActionStep::Recovering);
    // This is 0 after the 1 read above, so the helper does not report a running total.
    EXPECT_EQ(Applications(onSource), 0);
    EXPECT_EQ(Applications(onTarget), 1);
    EXPECT_EQ(onTarget.SourceSeen, &shooter);
}

TEST_F(TriggerTest, AutoKeepsTimeAndOutlastsItsApplier)
{
    Effect& clock = Give("AutoTrigger", fmt::format(R"("_warmUp": 1, "_interval": 2, "_targetEffects": {},
        "_sourceEffects": {})",
                                                    ListOf(onTarget), ListOf(onSource)));
    Run(0.9f);
    // A second application must not restart the clock. With a warm-up of 1 and an interval of 2 it
    // fires at 1, 3 and 5 seconds; a restart at 0.9 would leave only two firings before the
    // removal at 5.4.
    effects.Add(clock, nullptr);
    EXPECT_EQ(Applications(onTarget), 0);
    Run(2.5f);
    // The shooter is gone before the firing at 5, so `onSource` gets the first two firings and
    // `onTarget` all three.
    Destroy(shooter.GetObject());
    Run(2.0f);
    effects.RemoveAllStack(clock);
    Run(3.0f);
    EXPECT_EQ(Applications(onTarget), 3);
    EXPECT_EQ(Applications(onSource), 2);
}

TEST_F(TriggerTest, AGroupHandsEachMemberItsOwnState)
{
    // The null entry belongs to the test: the members on both sides of it must still work.
    Effect& group = Give("Group", R"("_effects": [
        {"type": "HitOverTimeEffect", "_hitValueBase": 15, "_hitElement": "Raw", "_tickInterval": 1, "_duration": 2.5},
        null, {"type": "StatsEffect", "_statsModifiers": {"Root": true}}, {"type": "AmphibianEffect"}])");
    Run(1.5f);
    effects.Add(group, nullptr, 1.0f);
    EXPECT_NEAR(effects.GetTimeLeft(group), 3.0f, 0.04f);
    EXPECT_EQ(actor.Stats().ModifierRooted(), 1);
    EXPECT_EQ(actor.AmphibianIntensity(), 30.0f);

    Run(6.0f);
    EXPECT_EQ(Lost(actor), 5 + 10 + 5 + 5);
    EXPECT_FALSE(actor.Stats().IsRooted());
    EXPECT_EQ(actor.AmphibianIntensity(), 0.0f);
    // This group has no fields at all; nothing more is asked than that it can be applied.
    Give("Group");
}

TEST_F(TriggerTest, AnAmphibianEffectLeavesSlowGroundDearerThanItFoundIt)
{
    const library::Navigator& navigator = actor.GetNavigator();
    EXPECT_EQ(navigator.SlowCost(), 1.0f);
    effects.Add(Define("Amphibian"), nullptr, 0.4f, 1.0f);
    EXPECT_FLOAT_EQ(navigator.SlowCost(), 0.625f) << "its intensity is always 1";
    Run(1.3f);
    EXPECT_FLOAT_EQ(navigator.SlowCost(), 1.0f / 0.6f);
}

TEST_F(TriggerTest, AnApplicationDuringTheFirstWaitsForItsState)
{
    Effect& group =
        Define("Group", fmt::format(R"("_effects": [{{"type": "AmphibianEffect"}}, "{}"])", onTarget.Path()));
    // The callback runs while the group is still applying its second member, so the group is added
    // again before its first application is complete.
    onTarget.DuringApply = [&] { effects.Add(group, nullptr, 1.0f, 2.0f); };
    effects.Add(group, nullptr, 1.0f, 1.0f);
    // Two applications of intensity 1 last 1 and 2 seconds: together 2 at the start, 1 after 1.2
    // seconds and 0 after 2.4.
    for (const float intensity : {2.0f, 1.0f, 0.0f}) {
        EXPECT_EQ(actor.AmphibianIntensity(), intensity);
        Run(1.2f);
    }
}

}  // namespace
}  // namespace battle
