/*
 * Runs long random sequences of effects, hits, attacks, deaths and respawns, and checks that
 * nothing stays behind. The constructor defines effects that refer to one another and spawns six
 * fighters. The test repeats rounds of Act, then takes the effects off again and lets time run
 * until delayed work has played out. After that, stats, flights, event handlers, effect states and
 * running routines must be back at their starting values. Since actors are recycled, a leak in one
 * life would show in the next.
 */
#include "battle/fx/battle_actor_fx.h"
#include "battle/hits/hit_info.h"
#include "effect_kind_test.h"
#include "engine/math/random.h"
#include "engine/routines/routine.h"

namespace battle {
namespace {

using namespace engine;

/// Every kind at once, in definitions that add and remove one another, on actors that come and go.
class EffectStormTest : public support::EffectKindTest, public testing::WithParamInterface<int> {
protected:
    EffectStormTest();

    void Act();
    void Respawn(BattleActor& fighter);
    static std::vector<int> Handlers(const BattleActor& fighter);

    template <class T>
    T& Pick(const std::vector<T*>& things)
    {
        // The upper bound has to be exclusive, as the result is used as an index.
        return *At(things, random.Range(0, Count(things)));
    }

    // Seeded by the test parameter, so the random choices of a failing run can be repeated.
    RandomGenerator random{GetParam()};
    std::vector<BattleActor*> fighters;
};

EffectStormTest::EffectStormTest()
{
    // Gives an effect the water tag, which the hit modifier below removes. Effects made with plain
    // Define do not get it and are out of its reach.
    const auto define = [this](std::string_view kind, const std::string& members) -> Effect& {
        return Define(kind, R"("_tags": ["tags/water.json"], )" + members);
    };
    WriteAsset("minion.json", R"({"components": {"CapsuleCollider": {}, "BattleActorStats": {}, "BattleActor": {}}})");
    const std::string shot = GroupData("DirectionalProjectile", {.Fields = R"("_speedOverTime": 15)"});

    Effect& stun =
        define("Stats", R"("_hpRange": [0, 0.8], "_statsModifiers": {"Disable": true, "AttackPowerAdd": 4})");
    Effect& burn = define("HitOverTime", R"("_hitValueBase": 40, "_tickInterval": 0.1, "_duration": 0.5)");
    Effect& push = define("Control", R"("_distanceMaxForce": 1, "_speedMaxForce": 3, "_maxHeightMaxForce": 1,
                                        "_statsModifiers": {"Disable": true})");
    // This pull never ends by itself, so it has to be removed or go with its actor.
    define("Control", R"("_direction": "SourcePull", "_distanceMaxForce": "Infinity", "_speedMaxForce": 1,
                         "_maxHeightMaxForce": 1, "_statsModifiers": {"Root": true})");
    Effect& steal = Define("Lifesteal", R"("_targetMaxHPRatio": 0.2, "_sourceMaxHPMaxRatio": 1)");
    Effect& taunt = define("Taunt", R"("_duration": 1)");
    Effect& unsummon = Define("Unsummon");
    // Lists refer to effects by path, so an effect must be defined before the ones that name it.
    // As the lists point backwards only, no effect can start itself through them.
    Effect& summon = define("Summon", fmt::format(R"("_duration": 0.6, "_unsummonEffect": "{}", "_spawnBatches": [
        {{"BattleActor": "minion.json", "Count": 2, "AddedEffects": {}}}])",
                                                  unsummon.Path(), ListOf(burn)));
    Effect& cleanse = Define("HitModifier", fmt::format(R"("_removedEffectTags": ["tags/water.json"], "_cooldown": 0.2,
        "_targetEffects": {}, "_sourceEffects": {})",
                                                        ListOf(steal), ListOf(taunt)));
    Effect& guard = define("HitTrigger", fmt::format(R"("_hitCount": 1, "_triggerCount": 2, "_maxTriggerCount": 3,
        "_hitTargetEffects": {}, "_hitSourceEffects": {}, "_hitStatsModifiers": {{"Silence": true}})",
                                                     ListOf(cleanse), ListOf(steal)));
    define("HitTrigger",
           R"("_duration": 1, "_hitCount": 1, "_requireDodge": true, "_hitStatsModifiers": {"Silence": true},
                            "_hitSourceEffects": )" +
               ListOf(guard));
    define("PreKillTrigger", fmt::format(R"("_cancelKill": true, "_hitTargetEffects": {}, "_hitSourceEffects": {})",
                                         ListOf(summon), ListOf(push)));
    Define("ActionTrigger", R"("_sourceEffects": )" + ListOf(push));
    define("AutoTrigger",
           fmt::format(R"("_interval": 0.3, "_targetEffects": {}, "_sourceEffects": {})", ListOf(guard), ListOf(stun)));
    define("Group",
           fmt::format(R"("_effects": ["{}", "{}", "{}", "{}"])", stun.Path(), burn.Path(), taunt.Path(), push.Path()));
    Define("Group", fmt::format(R"("_effects": ["{}", "{}", "{}"])", stun.Path(), unsummon.Path(), summon.Path()));
    Define("Projectile", fmt::format(R"("_projectiles": [{}])", shot));
    define("Amphibian", R"("_description": "Swims")");
    define("ExtraLife", R"("_description": "Marked")");

    const std::string attack =
        fmt::format(R"("Attack": {{"components": {{"AttackAction": {{"ProjectileGroup": {}}}}}}})", shot);
    // The count of fighters so far serves as the z position, which lines them up one unit apart.
    // The dodge rate lets the trigger that requires a dodge fire now and then.
    for (const BattleActorTeam team : {Player, Ally, Ally, Enemy, Enemy, Enemy}) {
        fighters.push_back(&SpawnActor(
            team, {0, 0, Count(fighters)},
            {.Stats = R"("_actions": ["./Attack"], "AttackAngularRange": 180, "DodgeRate": 0.2)", .Children = attack}));
    }
}

// Starts a new life at the same place. The fighter list keeps its pointers, so this relies on the
// pool handing back the same object.
void EffectStormTest::Respawn(BattleActor& fighter)
{
    fighter.ForceUnspawn();
    BeginSpawn(dynamic_cast<BattleActor&>(*fighter.Original()), Where(fighter));
}

// Takes one random step. A single roll picks the branch, and a branch whose extra condition fails
// passes the roll on: with a dying target, a 30 skips the add and the hit and ends in Remove,
// which a dying actor must refuse. A 72 without a source falls through to Step, which is also
// where 75 to 98 go.
void EffectStormTest::Act()
{
    BattleActor& target = Pick(fighters);
    BattleActor* source = random.Value() < 0.8f ? &Pick(fighters) : nullptr;
    // The pool of choices includes the two probes that the base class defines.
    Effect& effect = Pick(defined);
    const int roll = random.Range(0, 100);

    if (target.State() == BattleActorState::Dying && roll < 15)
        Respawn(target);
    else if (roll < 45 && target.IsAlive())
        target.Effects().Add(effect, source, 1.0f, random.Range(0.05f, 1.0f));
    else if (roll < 60 && target.IsAlive())
        BattleActor::ApplyHit({.HitValue = random.Range(1, 40)}, target, source, {{&effect, 1.0f, 0.5f}}, {}, {});
    else if (roll < 65)
        target.Effects().Remove(effect, source);
    else if (roll < 70)
        target.Effects().RemoveAllStack(effect);
    else if (roll < 75 && source && target.CanAttack(*source))
        target.Attack(*source);
    else if (roll == 99)
        Respawn(target);
    else
        Step(random.Range(1, 4));
}

// Counts the handlers on the events listed here, so that a subscription an effect forgot to drop
// shows as a difference.
std::vector<int> EffectStormTest::Handlers(const BattleActor& fighter)
{
    return {fighter.PreHit.HandlerCount(),       fighter.PostHit.HandlerCount(),
            fighter.PreKilled.HandlerCount(),    fighter.StateChanged.HandlerCount(),
            fighter.StatsChanged.HandlerCount(), fighter.ActionStepChanged.HandlerCount()};
}

TEST_P(EffectStormTest, LeavesNothingBehind)
{
    // One fighter's counts serve as the baseline for all six, which are set up alike.
    const std::vector<int> handlers = Handlers(*fighters.front());
    const int routines = Routines::RunningCount();
    const std::size_t registered = battle.Characters().size();

    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 400; ++i)
            Act();

        // The living lose their effects one by one, because a Clear would wipe what they have left in the stats.
        for (int pass = 0; pass < 3; ++pass) {
            for (BattleActor* fighter : fighters) {
                // A dying actor refuses removals, so it gets a new life first.
                if (fighter->State() == BattleActorState::Dying)
                    Respawn(*fighter);
                fighter->Stop(true);
                for (const Effect* effect : defined)
                    fighter->Effects().RemoveAllStack(*effect);
            }
            Run(1.0f, 0.05f);
        }
        for (BattleActor* fighter : fighters) {
            const BattleActorStats& stats = fighter->Stats();
            // The effects were taken off through their own cancels, so a flag or bonus still
            // present means that something was applied and not taken back in equal measure.
            EXPECT_FALSE(stats.IsDisabled() || stats.IsRooted() || stats.IsSilenced() || stats.IsControlled() ||
                         stats.IsImmortal());
            EXPECT_EQ(stats.BonusAttackPower(), 0);
            EXPECT_EQ(fighter->AmphibianIntensity(), 0.0f);
            EXPECT_EQ(fighter->GetBattleActorFX()->ModifierFlight(), 0);
            EXPECT_NEAR(fighter->GetBattleActorFX()->ModifierAltitude(), 0.0f, 0.001f);
            // Only a hit or a new life uses up an armed hit modifier.
            Respawn(*fighter);
        }
        // Lets the spawns begun above finish before the handlers are counted.
        Step(2);

        for (const BattleActor* fighter : fighters)
            EXPECT_EQ(Handlers(*fighter), handlers);
        for (const Effect* effect : defined)
            EXPECT_EQ(effect->LiveStateCount(), 0) << effect->Path();
        // This one aborts the test, because a stray routine would carry over into the following
        // rounds and blur their results.
        ASSERT_EQ(Routines::RunningCount(), routines);
    }
    // The bound is one-sided, since only growth in the number of characters would point to a
    // summon that stayed.
    EXPECT_LE(battle.Characters().size(), registered) << "a summon has stayed";
}

// Each seed gives a separate run of 12 rounds with 400 random steps.
INSTANTIATE_TEST_SUITE_P(Seeds, EffectStormTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace battle
