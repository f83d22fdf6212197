/*
 * Checks how an actor's effect container stacks, caps, expires and removes effects, and how
 * passives feed it. An Add puts an item with intensity, duration and source on the effect's stack,
 * and the stack ends by time, by removal or with its actor. The probe effect logs what the
 * container calls on it: "start" and "apply" carry the intensity put on, "cancel" and "end" the
 * intensity taken off, "fx" and "no fx" the visuals. Several tests call back into the container
 * from inside those calls, where the order of its bookkeeping matters. TakeCalls also empties the
 * log, so each expectation covers what came since the last one.
 */
#include "battle/battle_actor_effects.h"

#include "battle/effects/effect_tag.h"
#include "battle/effects/passive.h"
#include "support/allocation_count.h"
#include "support/battle/battle_test.h"
#include "support/battle/probe_effect.h"

namespace battle {
namespace {

using namespace engine;
using support::ProbeEffect;
using testing::ElementsAre;
using testing::IsEmpty;

class EffectContainerTest : public support::BattleTest {
protected:
    EffectContainerTest() : BattleTest(Register) {}

    static void Register(TypeRegistry& types)
    {
        RegisterBattle(types);
        types.Add<ProbeEffect>();
    }

    // Builds a probe with an inline tag. Effects made with the same name share a tag mask, which
    // the mask tests rely on. The doubled braces are literal braces to fmt.
    ProbeEffect& Tagged(std::string_view tag)
    {
        return Store<ProbeEffect>(
            fmt::format(R"({{"type": "ProbeEffect", "_tags": [{{"type": "EffectTag", "name": "{}"}}]}})", tag));
    }

    // Members are initialised in this order, so the actor exists before the reference to its
    // container is taken.
    BattleActor& actor = SpawnActor(Enemy);
    BattleActor& other = SpawnActor(Ally, {5, 0, 0});
    BattleActorEffects& effects = actor.Effects();
    // It is stored under a path because the passives further down name it in their JSON.
    ProbeEffect& probe = Store<ProbeEffect>("probe.json", R"({"type": "ProbeEffect"})");
};

TEST_F(EffectContainerTest, RefusesAnEffectWithoutIntensityOrDurationAndLeavesNoTrace)
{
    EXPECT_FALSE(effects.Add(probe, nullptr, 0.0f, 1.0f));
    EXPECT_FALSE(effects.Add(probe, nullptr, 1.0f, 0.0f));

    EXPECT_THAT(probe.Calls, IsEmpty());
    EXPECT_FALSE(effects.Contains(probe));
    // -1 is the answer for an effect that is not there.
    EXPECT_EQ(effects.GetTimeLeft(probe), -1.0f);
    // An empty effect info is an error, unlike a zero intensity or duration, which is just
    // refused.
    EXPECT_THROW(effects.Add(EffectInfo(), nullptr), Error);
}

TEST_F(EffectContainerTest, RunsAnInstantEffectInOneBatchAndCancelsItUncapped)
{
    probe.Instant = true;
    probe.Cap = 1.0f;
    // The handler writes into the probe's own log, which shows that the stats event comes once and
    // after the whole start and end.
    actor.StatsChanged.Add(actor, [&] { probe.Calls.emplace_back("stats"); });

    EXPECT_TRUE(effects.Add(probe, &other, 3.0f));

    // The cap of 1 limits what is put on, but the end takes off the full 3.
    EXPECT_THAT(probe.Calls, ElementsAre("start 1", "fx", "no fx", "end -3", "stats"));
    EXPECT_NE(probe.StateSeen, nullptr);
    EXPECT_EQ(probe.SourceSeen, &other);
    EXPECT_FALSE(effects.Contains(probe));
}

TEST_F(EffectContainerTest, AppliesAndCancelsOnlyWhatLiesBelowTheCap)
{
    probe.Cap = 1.0f;
    effects.Add(probe, &other, 0.5f, 3.0f);
    EXPECT_EQ(probe.StateSeen, nullptr);
    // The source given here is not an actor, so the probe sees none.
    effects.Add(probe, &effects, 0.6f, 1.0f);
    EXPECT_NE(probe.StateSeen, nullptr);
    EXPECT_EQ(probe.SourceSeen, nullptr);
    effects.Add(probe, nullptr, 0.6f, 2.0f);
    // The cap is 1. The first 0.5 fits, the next 0.6 finds room for 0.5, and the last 0.6 finds
    // none, which makes a true total of 1.7.
    EXPECT_THAT(probe.TakeCalls(), ElementsAre("fx", "start 0.5", "apply 0.5", "apply 0"));
    EXPECT_NEAR(effects.GetTimeLeft(probe), 3.0f, 0.001f);

    Run(1.9f);
    // The one-second item has expired, but 1.7 - 0.6 = 1.1 still fills the cap, so nothing is
    // taken off and no call is made.
    EXPECT_THAT(probe.TakeCalls(), IsEmpty());
    Run(1.0f);
    // The next 0.6 leaves 0.5, which is 0.5 below the cap.
    EXPECT_THAT(probe.TakeCalls(), ElementsAre("cancel -0.5"));
    Run(0.3f);
    EXPECT_THAT(probe.TakeCalls(), ElementsAre("end -0.5", "no fx"));
    EXPECT_FALSE(effects.Contains(probe));
}

TEST_F(EffectContainerTest, TheStackBehindOneThatEndsWaitsForTheNextTick)
{
    ProbeEffect& second = Tagged("Second");
    effects.Add(probe, nullptr, 1.0f, 0.2f);
    effects.Add(second, nullptr, 1.0f, 0.2f);

    ASSERT_TRUE(RunUntil([&] { return !effects.Contains(probe); }));
    Step(4);
    // Both stacks ran out together, but ending the first one finishes that tick. The second stays
    // contained with no time left until the next tick, which these four steps do not reach.
    EXPECT_TRUE(effects.Contains(second));
    EXPECT_EQ(effects.GetTimeLeft(second), -1.0f);
    Step(3);
    EXPECT_FALSE(effects.Contains(second));
}

TEST_F(EffectContainerTest, AStackThatExpiresGetsExactlyOneLastCancel)
{
    // What is left is too little to keep the stack.
    effects.Add(probe, nullptr, 1.0f, 0.2f);
    // When the item of 1 expires, the remaining 0.0005 counts as nothing, so the stack ends then
    // and not after 9 seconds.
    effects.Add(probe, nullptr, 0.0005f, 9.0f);
    probe.TakeCalls();
    Run(0.5f);
    EXPECT_THAT(probe.TakeCalls(), ElementsAre("end -1", "no fx"));

    // A total this large does not come back to 0.
    effects.Add(probe, nullptr, 1e6f, 0.2f);
    // Near 1e6 a float moves in steps of 0.0625, so the total becomes 1000000.125. Taking off 1e6
    // leaves 0.125, and taking off 0.1 leaves about 0.025. The end must therefore not depend on
    // the total reaching zero.
    effects.Add(probe, nullptr, 0.1f, 0.4f);
    probe.TakeCalls();
    Run(0.7f);
    EXPECT_THAT(probe.TakeCalls(), ElementsAre("cancel -1e+06", "end -0.1", "no fx"));

    // And what is left of it still fills the cap, so that there is nothing to take off.
    probe.Cap = 0.01f;
    effects.Add(probe, nullptr, 1e6f, 0.2f);
    effects.Add(probe, nullptr, 0.1f, 0.4f);
    probe.TakeCalls();
    Run(0.7f);
    EXPECT_THAT(probe.TakeCalls(), ElementsAre("end 0", "no fx"));
}

TEST_F(EffectContainerTest, RemovesTheItemsOfOneSourceAndKeepsTheEndTime)
{
    probe.Cap = 1.0f;
    effects.Add(probe, &other, 1.0f, Infinity);
    effects.Add(probe, nullptr, 1.0f, 5.0f);
    probe.TakeCalls();

    // No item has this source, yet the call returns true because the stack exists, and the probe
    // gets a "cancel 0".
    EXPECT_TRUE(effects.Remove(probe, &actor));
    EXPECT_TRUE(effects.Remove(probe, &other));
    // The endless item is gone and the remaining one had 5 seconds, but the end time is not worked
    // out again.
    EXPECT_EQ(effects.GetTimeLeft(probe), Infinity);
    // A null source stands for the items added without one.
    EXPECT_TRUE(effects.Remove(probe, nullptr));
    EXPECT_FALSE(effects.Remove(probe, nullptr));
    EXPECT_THAT(probe.TakeCalls(), ElementsAre("cancel 0", "cancel 0", "end -1", "no fx"));

    // The pooled stack starts afresh.
    effects.Add(probe, nullptr, 0.5f, 2.0f);
    EXPECT_THAT(probe.TakeCalls(), ElementsAre("fx", "start 0.5"));
    // A state or end time left over from the stack's previous use would show in these two checks.
    EXPECT_EQ(probe.StateSeen, nullptr);
    EXPECT_NEAR(effects.GetTimeLeft(probe), 2.0f, 0.001f);
}

TEST_F(EffectContainerTest, AnEffectThatIsNotCancellableOnlyLosesItsFX)
{
    probe.Cancellable = false;
    effects.Add(probe, nullptr, 1.0f, 0.1f);
    Run(0.3f);
    effects.Add(probe, nullptr, 1.0f, 9.0f);
    effects.RemoveAllStack(probe);

    // Neither the expiry nor the removal brings a "cancel" or "end". The second "start 1" shows
    // that the first stack was gone by then.
    EXPECT_THAT(probe.Calls, ElementsAre("fx", "start 1", "no fx", "fx", "start 1", "no fx"));
}

TEST_F(EffectContainerTest, ADyingActorKeepsItsStacksUntilItLeavesTheBattle)
{
    effects.Add(probe, nullptr, 1.0f, Infinity);
    actor.SetState(BattleActorState::Dying);

    EXPECT_FALSE(effects.Remove(probe, nullptr));
    EXPECT_FALSE(effects.RemoveAllStack(probe));
    EXPECT_TRUE(effects.Contains(probe));
    // Leaving the battle clears what the dying actor refused to give up.
    actor.ForceUnspawn();
    EXPECT_FALSE(effects.Contains(probe));
}

TEST_F(EffectContainerTest, TheTagMaskFollowsStacksAndFatigue)
{
    ProbeEffect& ice = Tagged("Ice");
    const std::vector<ProbeEffect*> fires{&Tagged("Fire"), &Tagged("Fire"), &Tagged("Fire")};
    const std::uint32_t fire = fires[0]->Tags().Mask();
    EXPECT_EQ(effects.GetTagMask(), 0u);

    for (ProbeEffect* effect : fires)
        effects.Add(*effect, nullptr, 1.0f, 9.0f);
    effects.Add(ice, nullptr, 1.0f, 9.0f);
    // A zero mask matches no tag, so this removes nothing. The suffix picks the overload that
    // takes a mask.
    effects.RemoveAllStack(0u);
    EXPECT_EQ(effects.GetTagMask(), fire | ice.Tags().Mask());

    // One call has to take all three stacks with this tag and skip none while the list shrinks.
    effects.RemoveAllStack(fire);
    EXPECT_EQ(effects.GetTagMask(), ice.Tags().Mask());

    actor.SetSP(0.0f);
    // Fatigue has no stack here, yet its tag is part of the mask for as long as it lasts.
    EXPECT_EQ(effects.GetTagMask(), ice.Tags().Mask() | Assets::Load<EffectTag>("tags/fatigue.json").ID());
    actor.RestoreSP();
    EXPECT_EQ(effects.GetTagMask(), ice.Tags().Mask());
}

TEST_F(EffectContainerTest, ARemovalDuringTheApplicationWaitsForItsStateAndItem)
{
    ProbeEffect& effect = Tagged("Fire");
    const std::function<void()> removals[] = {
        [&] { effects.RemoveAllStack(effect); },
        [&] { effects.RemoveAllStack(effect.Tags().Mask()); },
        [&] { effects.Remove(effect, &other); },
        [&] { effects.Clear(false); },
    };
    for (const auto& removal : removals) {
        // The hook runs in the middle of the application. A removal carried out at once would miss
        // the intensity being applied, so it has to wait: Add still returns true and the end takes
        // off the full 2.
        effect.DuringApply = removal;
        EXPECT_TRUE(effects.Add(effect, &other, 2.0f, 9.0f));

        EXPECT_THAT(effect.TakeCalls(), ElementsAre("fx", "start 2", "end -2", "no fx"));
        EXPECT_NE(effect.StateSeen, nullptr);
        EXPECT_FALSE(effects.Contains(effect));
    }
}

TEST_F(EffectContainerTest, ARemovalRaisedByTheApplicationsOwnChangeLeavesNoItemInThePool)
{
    actor.StatsChanged.Add(actor, [&] { effects.RemoveAllStack(probe); });
    effects.Add(probe, nullptr, 2.0f, Infinity);
    EXPECT_THAT(probe.TakeCalls(), ElementsAre("fx", "start 2", "end -2", "no fx"));

    // The other actor draws from the same pool. An endless item of 2 left in the recycled stack
    // would change this intensity or keep the stack from ending.
    other.Effects().Add(probe, nullptr, 1.0f, 0.1f);
    Run(0.3f);
    EXPECT_THAT(probe.TakeCalls(), ElementsAre("fx", "start 1", "end -1", "no fx"));
}

TEST_F(EffectContainerTest, ACancelMayClearTheContainerAndHaveItsStackReused)
{
    ProbeEffect& below = Tagged("Below");
    ProbeEffect& filler = Tagged("Filler");
    ProbeEffect& heir = Tagged("Heir");
    const std::function<void()> endings[] = {
        [&] { Run(0.4f); },
        [&] { effects.Remove(probe, nullptr); },
        [&] { effects.RemoveAllStack(probe); },
        [&] { effects.Clear(false); },
    };
    for (const auto& ending : endings) {
        effects.Add(below, nullptr, 1.0f, 9.0f);
        effects.Add(probe, nullptr, 1.0f, 0.2f);
        // The hook empties the container in the middle of an ending, so that ending may not go on
        // using its stack: by the time the hook returns, it belongs to another actor.
        probe.DuringCancel = [&] {
            effects.Clear(true);
            // The first takes the stack that was freed last, and the second the one whose cancel this is.
            other.Effects().Add(filler, nullptr, 1.0f, 9.0f);
            other.Effects().Add(heir, nullptr, 1.0f, 9.0f);
        };
        ending();

        EXPECT_THAT(probe.TakeCalls(), ElementsAre("fx", "start 1", "end -1", "no fx"));
        // The lower stack is ended by the nested Clear, and the ending that is still under way
        // must not end it a second time.
        EXPECT_THAT(below.TakeCalls(), ElementsAre("fx", "start 1", "end -1", "no fx"));
        other.Effects().RemoveAllStack(filler);
        // True shows that the interrupted ending did not release the stack under its new owner.
        EXPECT_TRUE(other.Effects().RemoveAllStack(heir));
        EXPECT_THAT(heir.TakeCalls(), ElementsAre("fx", "start 1", "end -1", "no fx"));
    }
}

TEST_F(EffectContainerTest, AnEffectAddedDuringItsOwnLastCancelStartsANewStack)
{
    effects.Add(probe, nullptr, 1.0f, 9.0f);
    probe.DuringCancel = [&] { effects.Add(probe, nullptr, 2.0f, 9.0f); };
    effects.RemoveAllStack(probe);
    effects.RemoveAllStack(probe);

    // The first "no fx" after "start 2" belongs to the old stack, whose visuals go after its
    // cancel. The new stack is a separate one and ends with the second removal.
    EXPECT_THAT(probe.Calls, ElementsAre("fx", "start 1", "end -1", "fx", "start 2", "no fx", "end -2", "no fx"));
}

TEST_F(EffectContainerTest, AFailingEffectLeavesTheContainerUsable)
{
    probe.DuringApply = [] { Fail("no start"); };
    EXPECT_THROW(effects.Add(probe, nullptr, 1.0f, 9.0f), Error);
    // The failed start leaves its stack behind, with nothing applied.
    EXPECT_TRUE(effects.Contains(probe));

    probe.DuringCancel = [] { Fail("no end"); };
    EXPECT_THROW(effects.RemoveAllStack(probe), Error);
    Run(0.2f);
    // As no intensity was ever put on, the end takes off 0. The visuals are withdrawn although the
    // cancel failed.
    EXPECT_THAT(probe.Calls, ElementsAre("fx", "start 1", "end 0", "no fx"));
}

TEST_F(EffectContainerTest, AddingAndEndingAStackAllocatesNothingOnceWarm)
{
    Effect& slow = Store<Effect>(R"({"type": "StatsEffect", "_statsModifiers": {"MovementSpeedAddP": -0.5}})");
    const auto cycle = [&] {
        effects.Add(slow, &other);
        effects.RemoveAllStack(slow);
    };
    // The first cycle may allocate to fill the pools, so it runs before the count.
    cycle();
    EXPECT_EQ(support::CountAllocations(cycle), 0);
}

// Adds a passive with two levels that apply the probe at 1 and 3. The probe is a base class member
// and so is stored before this JSON names it.
class PassiveTest : public EffectContainerTest {
protected:
    Passive& passive = Store<Passive>("ThickSkin.json", R"({"type": "Passive", "_levelInfos": [
        {"_effect": "probe.json", "_intensity": 1, "_duration": "Infinity"},
        {"_effect": "probe.json", "_intensity": 3, "_duration": "Infinity"}]})");
};

TEST_F(PassiveTest, ARecordKeepsItsLevelWithinThePassives)
{
    PassiveInfo info(passive);
    // The record clamps 7 to the top level, 2, whose intensity is 3, and -5 to level 1. Asking the
    // passive itself for a missing level throws.
    info.SetLevel(7);
    EXPECT_EQ(info.GetEffectInfo(), EffectInfo(&probe, 3.0f, Infinity));
    info.SetLevel(-5);
    EXPECT_EQ(info.Level(), 1);
    EXPECT_EQ(passive.Name(), "Thick Skin");
    EXPECT_THAT(support::ErrorOf([&] { passive.GetEffectInfo(3); }), testing::HasSubstr("no level 3"));

    PassiveInfo bare(EffectInfo(&probe, 2.0f, 1.0f));
    bare.SetLevel(4);
    // Without a passive there are no levels to choose from, so it stays at 1.
    EXPECT_EQ(bare.Level(), 1);
    EXPECT_FALSE(bare.IsEmpty());
    EXPECT_TRUE(PassiveInfo(Store<Passive>(R"({"type": "Passive"})")).IsEmpty());
}

TEST_F(PassiveTest, PassivesReplaceWhatASpawningActorCarried)
{
    ProbeEffect& early = Tagged("Early");
    BattleActor& holder = BeginSpawn(StoreActor(Ally, {R"("Passives": [{}, {"_passive": "ThickSkin.json", "_level": 2},
        {"_effectInfo": {"_effect": "probe.json", "_intensity": 0.5, "_duration": 9}}])"}));
    // The effect is added while the actor is still spawning, and applying the passives at the end
    // of the spawn drops it.
    holder.Effects().Add(early, nullptr, 1.0f, 9.0f);
    Step();
    EXPECT_FALSE(holder.Effects().Contains(early));

    holder.Effects().ApplyPassive();
    holder.Effects().Remove(probe, nullptr);
    // The repeated ApplyPassive adds nothing, and the removal with a null source does not match
    // the passives' items, hence "cancel 0".
    EXPECT_THAT(probe.Calls, ElementsAre("fx", "start 3", "apply 0.5", "cancel 0"));
}

TEST_F(PassiveTest, ARaisedLevelAddsTheDifferenceAndALoweredOneTakesNothingOff)
{
    WriteAsset("might.json", R"({"type": "StatsEffect", "_intensity": 0, "_duration": "Infinity",
        "_useModifierIntensityFactor": true, "_statsModifiers": {"AttackPowerAdd": 10}})");
    Passive& might = Store<Passive>(R"({"type": "Passive", "_levelInfos": [
        {"_effect": "might.json", "_intensity": 1}, {"_effect": "might.json", "_intensity": 3}]})");

    // The base power is 10, and an intensity adds ten times its value: 10 + 10 at level 1, 10 + 30
    // at level 2. Going back to level 1 changes the recorded level but leaves the 40.
    for (const auto& [level, power] : {std::pair{1, 20}, {2, 40}, {1, 40}}) {
        effects.SetPassiveLevel(might, level);
        EXPECT_EQ(actor.GetPassiveLevel(might), level);
        EXPECT_EQ(actor.Stats().ActualAttackPower(), power);
    }
}

}  // namespace
}  // namespace battle
