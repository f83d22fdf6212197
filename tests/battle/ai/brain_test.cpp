/*
 * Runs small battles on a 60 by 60 nav map to pin down how computer-led actors find a target, move
 * and pick actions. The threat component chooses whom an actor is after, and the AI component
 * turns that choice, or its absence, into an objective position and a movement. Actors are built
 * from JSON assets which the fixture writes first and which the tests then extend by name. A test
 * spawns its actors, lets simulated time pass with Run, RunUntil or Step, and reads the outcome
 * from the components. The last test puts all of this together in a fight of two squads.
 */
#include "battle/actions/battle_action.h"
#include "battle/ai/battle_actor_ai.h"
#include "battle/ai/battle_actor_threat.h"
#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/effects/effect.h"
#include "engine/math/random.h"
#include "library/navigation/navigator.h"
#include "support/battle/battle_test.h"
#include "support/library/nav_map.h"

#include <map>
#include <set>

namespace battle {
namespace {

using namespace engine;

class BrainTest : public support::BattleTest {
protected:
    BrainTest()
    {
        // Attack is a child here, but no `_actions` list names it. Tests about movement alone
        // therefore extend this asset directly.
        WriteAsset("fighter.json", R"({"layer": "CharacterPhysic.Default", "components": {
            "CharacterController": {}, "CharacterControllerNavigator": {},
            "BattleActorStats": {"Team": "Enemy", "MaxHPBase": 400, "MovementSpeed": 4, "AttackRange": 1.5, "ImpactRate": 0},
            "BattleActor": {}, "BattleActorThreat": {}, "BattleActorAI": {}},
            "children": {"Attack": {"components": {"AttackAction": {"ProjectileGroup": {"Projectile": "blow.json"}}}}}})");
        // Lists the inherited Attack child as an action by its relative path, which is the one
        // difference from the fighter.
        WriteAsset("armed.json",
                   R"({"extends": "fighter.json", "components": {"BattleActorStats": {"_actions": ["./Attack"]}}})");
        WriteAsset("blow.json", R"({"layer": "HitEffectPhysic", "components": {
            "SphereCollider": {"_isTrigger": true, "_center": [0, 1, 0]},
            "CharacterAreaHit": {"enabled": false, "_maxHitCount": 1},
            "DirectionalProjectile": {"_spawnDirection": "TowardTarget", "_speedOverTime": 15, "_maxDistance": 5}}})");
        support::NavMap(60.0f, 60.0f).Build();
        // Patrol spots, chase spots and action draws are random, so a fixed seed keeps each run of
        // a test the same.
        Random::Seed(3);
    }

    // `components` is the inside of a JSON object without its outer braces, so an empty string
    // leaves the original as it is. `original` is the asset name without its ending. The doubled
    // braces are escapes for fmt, which prints them as single ones.
    BattleActor& Spawn(std::string_view original, std::string_view components, Vector3 position = Vectors::Zero)
    {
        return SpawnActor(
            Store<BattleActor>(fmt::format(R"({{"extends": "{}.json", "components": {{{}}}}})", original, components)),
            position);
    }

    BattleActor& SpawnDummy(Vector3 position)
    {
        // The null entries take the inherited AI and threat components away, so the dummy has no
        // will of its own. Its huge health lets it outlast long runs of blows.
        return Spawn("fighter", R"("BattleActorAI": null, "BattleActorThreat": null,
            "BattleActorStats": {"Team": "Ally", "MaxHPBase": 100000})",
                     position);
    }

    static BattleActorThreat& ThreatOf(const BattleActor& actor) { return actor.RequireComponent<BattleActorThreat>(); }
};

TEST_F(BrainTest, ThreatGrowsNearbyAndWearsOffFasterFarAwayAndWhenHigh)
{
    const BattleActorThreat& threat = ThreatOf(Spawn("armed", ""));
    struct Case {
        float Threat;
        bool Increase;
        float Distance, Expected;
    };
    // With Increase set, the change depends on distance: at 0 the value climbs from 0 to 1, at 8
    // it stays at 0.5, and at 40 it falls from 2 to 1. Without it the loss grows faster than the
    // threat itself: 1 loses 0.05, but 2 loses 0.2, four times as much. The last row, at distance
    // 8, loses 0.1 from a mere 0.5.
    for (const Case& c : {Case{0, true, 0, 1},
                          {0.5f, true, 8, 0.5f},
                          {2, true, 40, 1},
                          {1, false, -1, 0.95f},
                          {2, false, -1, 1.8f},
                          {0.5f, false, 8, 0.4f}})
        EXPECT_FLOAT_EQ(threat.NextThreatValue(c.Threat, 0.5f, c.Increase, c.Distance), c.Expected) << c.Expected;
}

TEST_F(BrainTest, AHitDrawsTheAggroOnlyFromATargetThatHasLongBeenQuiet)
{
    // Without its AI the guard stays put, so the distances to both dummies hold for the whole
    // test.
    BattleActor& guard = Spawn("armed", R"("BattleActorAI": null)");
    BattleActorThreat& threat = ThreatOf(guard);
    BattleActor& far = SpawnDummy({0, 0, 20});
    Run(1.0f);
    EXPECT_FALSE(threat.HasAggroTarget());

    BattleActor& near = SpawnDummy({0, 0, 2});
    ASSERT_TRUE(RunUntil([&] { return threat.AggroTarget() == &near; }, 2.0f));
    // This blow starts the clock for `near`. The hit by `far` one second later changes nothing,
    // while the one after 2.5 seconds, which is also much stronger, takes the aggro over.
    Damage(guard, 1, &near);
    Run(1.0f);
    Damage(guard, 1, &far);
    EXPECT_EQ(threat.AggroTarget(), &near);
    Run(1.5f);
    Damage(guard, 30, &far);
    EXPECT_EQ(threat.AggroTarget(), &far);
    EXPECT_GE(threat.GetAggroTargetThreat(), 1.3f);

    // Ignoring the current target drops it within the call, without a step.
    threat.Ignore(far, 1.0f);
    EXPECT_FALSE(threat.HasAggroTarget());
    // The ignore time of one second is over by now, yet the entry stays listed until
    // CleanIgnoredTargets removes it. Code that asks IsIgnored has to reckon with such expired
    // entries.
    Run(1.5f);
    EXPECT_TRUE(threat.IsIgnored(far));
    threat.CleanIgnoredTargets();
    EXPECT_FALSE(threat.IsIgnored(far));
}

TEST_F(BrainTest, ATargetIsDroppedAfterAPauseAndWhenItIsDestroyed)
{
    const BattleActorThreat& threat = ThreatOf(Spawn("armed", ""));
    BattleActor& dummy = SpawnDummy({0, 0, 3});
    ASSERT_TRUE(RunUntil([&] { return threat.HasAggroTarget(); }));
    // Nothing is dropped while the pause lasts. The target goes just after the battle resumes,
    // which is why the wait below allows only a tenth of a second.
    battle.SetIsPaused(true);
    Run(0.1f);
    EXPECT_TRUE(threat.HasAggroTarget());
    battle.SetIsPaused(false);
    EXPECT_TRUE(RunUntil([&] { return !threat.HasAggroTarget(); }, 0.1f));

    // The dummy is still in reach, so it is picked again, which gives the second half of the test
    // a target to lose.
    ASSERT_TRUE(RunUntil([&] { return threat.HasAggroTarget(); }));
    // `dummy` refers to a destroyed actor from here on and must not be used again.
    DestroyNow(dummy.GetObject());
    Step();
    EXPECT_FALSE(threat.HasAggroTarget());
}

TEST_F(BrainTest, ATargetThatTurnsImmortalIsDroppedForOneThatCanBeKilled)
{
    // JSON has no number for infinity, so it is written as a string.
    BattleActor& guard = Spawn("armed", R"("BattleActorAI": null, "BattleActorThreat": {"_aggressivity": "Infinity"})");
    BattleActorThreat& threat = ThreatOf(guard);
    BattleActor& first = SpawnDummy({0, 0, 2});
    // The second dummy is spawned only after this wait. Both stand 2 away from the guard, so with
    // both present from the start either might be chosen first.
    ASSERT_TRUE(RunUntil([&] { return threat.AggroTarget() == &first; }, 2.0f));
    BattleActor& second = SpawnDummy({0, 0, -2});

    int changes = 0;
    threat.AggroChanged.Add(host, [&] { ++changes; });
    first.Effects().Add(Store<Effect>(R"({"type": "StatsEffect", "_statsModifiers": {"Immortality": true}})"), nullptr,
                        1.0f, 9.0f);
    Run(2.0f);
    EXPECT_EQ(threat.AggroTarget(), &second);
    // A direct swap from the first to the second would count as one change. Two mean that there is
    // a step in between.
    EXPECT_EQ(changes, 2);
    // The handler refers to the local `changes`, so it has to go before the test body ends, as the
    // actor may still raise the event afterwards.
    threat.AggroChanged.RemoveAll(host);
}

TEST_F(BrainTest, APatrolRestsWalksInsideItsAreaAndBacksOffOnceWhenStuck)
{
    // The bounds are full widths around the starting point, so a spot may lie up to 3 away along x
    // and 2 along z. Nobody else is on the map, so no chase can interrupt the patrol.
    BattleActor& guard = Spawn("fighter", R"("PatrolAIArea": {"_bounds": [6, 4]})");
    const auto& brain = guard.RequireComponent<BattleActorAI>();
    Run(1.0f);
    EXPECT_LT(Length(guard.GetTransform().Position()), 0.1f) << "it begins with a rest";

    std::set<float> spots;
    for (int second = 0; second < 40; ++second) {
        Run(1.0f);
        const Vector3 spot = brain.ObjectivePosition();
        EXPECT_TRUE(std::abs(spot.x) < 3.01f && std::abs(spot.z) < 2.01f);
        // Folds both coordinates into one number to count different spots. Two spots that happen
        // to fold to the same number only lower the count, so the check below cannot pass by
        // mistake.
        spots.insert(spot.x * 100.0f + spot.z);
    }
    EXPECT_GT(spots.size(), 3u);
    // A patrol walks at half speed, whereas the chase test expects the full 1.
    EXPECT_EQ(guard.MovementSpeedMultiplier(), 0.5f);

    library::Navigator& navigator = guard.GetNavigator();
    const Vector3 before = brain.ObjectivePosition();
    // Raises the event on a navigator that is not stuck, and the brain must keep its objective.
    // The direct call of OnUnstuck below goes past that check and forces the retreat.
    navigator.Unstucking.Raise(navigator);
    EXPECT_EQ(brain.ObjectivePosition(), before) << "the navigator says that it is free";
    brain.CurrentMovement()->OnUnstuck(guard, nullptr);
    // The offset is not normalised, so the bound asks for a new spot that lies a real distance
    // behind the actor, not merely in a backward direction.
    EXPECT_LT(Dot(brain.ObjectivePosition() - navigator.PositionCenter(), navigator.GetDirection()), -0.9f);
}

TEST_F(BrainTest, AChaseKeepsToItsOwnHalfOfTheRing)
{
    BattleActor& chaser = Spawn("fighter", "", {0, 0, -10});
    BattleActor& dummy = SpawnDummy(Vectors::Zero);
    const auto& brain = chaser.RequireComponent<BattleActorAI>();
    for (int i = 0; i < 50; ++i) {
        // Clearing the target first makes the next line a real change, so that a new spot is drawn
        // on each of the 50 rounds.
        ThreatOf(chaser).SetAggroTarget(nullptr);
        ThreatOf(chaser).SetAggroTarget(&dummy);
        // The spot is read without a step in between, so it has to be chosen within
        // SetAggroTarget. The ring runs from about 2 to 6 around the dummy at the origin, and a z
        // below zero is the half from which the chaser comes.
        EXPECT_NEAR(Length(brain.ObjectivePosition()), 4.0f, 2.01f);
        EXPECT_LT(brain.ObjectivePosition().z, 0.01f);
    }
    EXPECT_EQ(chaser.MovementSpeedMultiplier(), 1.0f);
}

TEST_F(BrainTest, ActionsAreDrawnByWeightAndAnEndlessWeightAlwaysWins)
{
    // No cooldown and a short recovery give many uses within the 40 seconds, so that the shares
    // settle near the weights.
    WriteAsset("move.json", R"({"components": {"AbilityAction": {"_aimMode": "Target", "_range": [0, 50],
        "_recoveringDuration": 0.1, "_cooldownDurationMinMax": 0, "_spawns": [{"_projectileGroups": [{"Projectile": "blow.json"}]}]}}})");
    SpawnDummy({0, 0, 3});
    // `thirdWeight` is pasted in as raw JSON, so the infinite weight has to bring its own quotes.
    const auto usesWith = [&](std::string_view thirdWeight) {
        BattleActor& actor = SpawnActor(Store<BattleActor>(fmt::format(R"({{"extends": "fighter.json",
            "components": {{"BattleActorStats": {{"_actions": ["./A", "./B", "./C"]}}, "BattleActorThreat": {{"_aggressivity": "Infinity"}}}},
            "children": {{
                "A": {{"extends": "move.json", "components": {{"AbilityAction": {{"_decisionWeight": 1}}}}}},
                "B": {{"extends": "move.json", "components": {{"AbilityAction": {{"_decisionWeight": 3}}}}}},
                "C": {{"extends": "move.json", "components": {{"AbilityAction": {{"_decisionWeight": {}}}}}}}}}}})",
                                                                       thirdWeight)));
        std::map<std::string, int> uses;
        actor.ActionStepChanged.Add(actor, [&](BattleActor&, BattleAction& action, ActionStep) {
            // The comparison adds 1 or 0, so other steps of an action leave the count alone but
            // still create its entry.
            uses[action.Name()] += action.Step() == ActionStep::Executing;
        });
        Run(40.0f);
        // The handler writes to the local `uses`, so the actor goes before the lambda returns. It
        // also keeps the first fighter out of the second run.
        DestroyNow(actor.GetObject());
        return uses;
    };

    std::map<std::string, int> uses = usesWith("0");
    // With weights 1 and 3, B should get 3 / (1 + 3) = 0.75 of the uses. The cast avoids an
    // integer division, and the tolerance allows for the luck of the draw.
    EXPECT_NEAR(uses["B"] / static_cast<double>(uses["A"] + uses["B"]), 0.75, 0.12);
    EXPECT_EQ(uses["C"], 0);
    uses = usesWith(R"("Infinity")");
    EXPECT_GT(uses["C"], 20);
    EXPECT_EQ(uses["A"] + uses["B"], 0);
}

TEST_F(BrainTest, ThePlayerLosesItsBrainAndASummonedCopyOfItGetsOne)
{
    // Both components are inherited from the armed asset, and they must be gone by the time Spawn
    // returns.
    BattleActor& player = Spawn("armed", R"("BattleActorStats": {"Team": "Player"})");
    EXPECT_FALSE(player.GetComponent<BattleActorAI>() || player.GetComponent<BattleActorThreat>());

    player.Effects().Add(
        Store<Effect>(R"({"type": "SummonEffect", "_duration": "Infinity", "_spawnBatches": [{"Count": 1}],
        "_unsummonEffect": {"type": "UnsummonEffect"}})"),
        &player);
    Run(0.5f);
    // Has to stop the test on failure, since the next line reads the second character.
    ASSERT_EQ(battle.Characters().size(), 2u);
    EXPECT_TRUE(battle.Characters()[1]->GetComponent<BattleActorAI>());
}

TEST_F(BrainTest, ASummonedPlayerOriginalGetsABrainInPlaceOfTheOneThatRemovesItself)
{
    // The original itself is on the player's team, so the brain it inherits takes itself away. The
    // summon has to add another, and the count of exactly one at the end rules out both none and a
    // double.
    WriteAsset("twin.json", R"({"extends": "armed.json", "components": {"BattleActorStats": {"Team": "Player"}}})");
    SpawnDummy(Vectors::Zero)
        .Effects()
        .Add(Store<Effect>(R"({"type": "SummonEffect", "_spawnBatches": [{"BattleActor": "twin.json", "Count": 1}]})"),
             nullptr);
    Run(0.5f);
    ASSERT_EQ(battle.Characters().size(), 2u);
    EXPECT_EQ(battle.Characters()[1]->GetComponents<BattleActorAI>().size(), 1u);
}

TEST_F(BrainTest, TwoSquadsFindEachOtherAndFightToTheEndWithEverything)
{
    // Maps a name to the members of an effect in JSON, without the outer braces. The name serves
    // for the effect asset, the projectile that carries it, the hero's child action and the check
    // of what was seen.
    const std::map<std::string, std::string_view> tricks{
        {"taunt", R"("type": "TauntEffect", "_duration": 1)"},
        {"push",
         R"("type": "ControlEffect", "_distanceMinForce": 2, "_distanceMaxForce": 2, "_speedMinForce": 6, "_speedMaxForce": 6)"},
        {"burn",
         R"("type": "HitOverTimeEffect", "_hitValueBase": 20, "_hitElement": "Raw", "_tickInterval": 0.5, "_duration": 2)"}};
    std::string children;
    for (const auto& [name, members] : tricks) {
        WriteAsset(name + ".json", fmt::format("{{{}}}", members));
        WriteAsset(name + "_shot.json", fmt::format(R"({{"extends": "blow.json", "components": {{
            "CharacterAreaHit": {{"_effects": [{{"_effect": "{}.json", "_intensity": 1}}]}}}}}})",
                                                    name));
        // The indexed placeholders use the name twice. The trailing comma is needed because the
        // summon action follows these children in the hero asset.
        children += fmt::format(R"("{0}": {{"components": {{"AbilityAction": {{"_aimMode": "Target", "_range": [0, 4],
            "_cooldownDurationMinMax": 4, "_spawns": [{{"_projectileGroups": [{{"Projectile": "{0}_shot.json"}}]}}]}}}}}},)",
                                name);
    }
    // The summon's cooldown of 1000 seconds is longer than the whole fight may last, so a hero
    // cannot go on summoning and keep its squad alive for ever.
    WriteAsset("hero.json", fmt::format(R"({{"extends": "fighter.json", "components": {{
            "BattleActorStats": {{"_actions": ["./Attack", "./taunt", "./push", "./burn", "./summon"]}},
            "PatrolAIArea": {{"_bounds": [10, 10]}}}},
        "children": {{{} "summon": {{"components": {{"AbilityAction": {{"_aimMode": "Target", "_range": [0, 8],
            "_cooldownDurationMinMax": 1000, "_selfEffects": [{{"_effect": {{"type": "SummonEffect", "_duration": 6,
                "_unsummonEffect": {{"type": "UnsummonEffect"}}, "_spawnBatches": [{{"BattleActor": "armed.json", "Count": 1}}]}}}}]}}}}}}}}}})",
                                        children));

    // The squads start 10 apart, and each hero patrols 10 by 10 around its own start, so their
    // areas meet in the middle.
    for (const float x : {-2.0f, 0.0f, 2.0f}) {
        Spawn("hero", R"("BattleActorStats": {"Team": "Ally"})", {x, 0, -5});
        Spawn("hero", "", {x, 0, 5});
    }
    std::set<std::string> seen;
    // The condition doubles as an observer. It records which effects and summons are present at
    // each check, before it tells whether one side is wiped out.
    const auto isOver = [&] {
        for (const Ref<BattleActor>& actor : battle.Characters()) {
            if (actor->Stats().Rank == GameCharacterRank::Summon)
                seen.insert("summon");
            for (const auto& [name, members] : tricks) {
                if (actor->Effects().Contains(Assets::Load<Effect>(name + ".json")))
                    seen.insert(name);
            }
        }
        return battle.AllyCharacters().empty() || battle.EnemyCharacters().empty();
    };
    EXPECT_TRUE(RunUntil(isOver, 300.0f, 1.0f / 30.0f));
    // A set iterates in sorted order, so the names are listed alphabetically here. One trick that
    // never landed is enough to fail.
    EXPECT_THAT(seen, testing::ElementsAre("burn", "push", "summon", "taunt"));
}

}  // namespace
}  // namespace battle
