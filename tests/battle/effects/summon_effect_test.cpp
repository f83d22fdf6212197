/*
 * Checks the actors that a Summon effect brings in: where they stand, what they take over from the
 * summoner, and how they leave. A batch either names an actor asset or, without one, copies the
 * summoner. Summons appear with the next Step, so the tests step before they look. Copies come
 * from a pool, so several tests make sure that nothing meant for an earlier life reaches a reused
 * one.
 */
#include "effect_kind_test.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;

class SummonTest : public support::EffectKindTest {
protected:
    /// A second-long summon of one minion.
    Effect& DefineTimed(std::string_view batch = R"("Count": 1)")
    {
        // Refers to the minion and the unsummon effect by path, so both assets must be stored
        // before the summon is used. The batch text follows a comma and must not be empty.
        return Define("Summon", fmt::format(R"("_duration": 1, "_unsummonEffect": "{}",
            "_spawnBatches": [{{"BattleActor": "minion.json", {}}}])",
                                            unsummon.Path(), batch));
    }

    // The first copy stays listed when it is unspawned. With no copy yet, or one of another type,
    // the lookup throws.
    BattleActor& Minion() { return dynamic_cast<BattleActor&>(*pool.CopiesOf(minion).at(0)); }

    library::Pool& pool = library::Pool::Instance();
    Effect& unsummon = Define("Unsummon");
    BattleActor& minion = Store<BattleActor>("minion.json", R"({"components": {
        "CapsuleCollider": {}, "BattleActorStats": {"Team": "Ally", "Radius": 1}, "BattleActor": {}}})");
};

TEST_F(SummonTest, StandsItsRowsAcrossTheSummonersFacing)
{
    // A quarter turn makes the summoner face along +X, so rows run along Z and depth along X.
    // Positions that ignored the facing would fail.
    shooter.GetTransform().SetRotation(FromEuler(0, 90, 0));
    for (const auto& [place, first] : {std::pair{"InFront", 2.5f}, {"OnTarget", 0.0f}, {"Behind", -1.5f}}) {
        SCOPED_TRACE(place);
        // New characters are appended, so the summons start at this index.
        const std::size_t before = battle.Characters().size();
        shooter.Effects().Add(Define("Summon", fmt::format(R"("_spawnPosition": "{}", "_spawnBatches": [
            {{"BattleActor": "minion.json", "Count": 2}}, {{"Count": 1}}])",
                                                           place)),
                              nullptr);
        Step();

        ASSERT_EQ(battle.Characters().size(), before + 3);
        // The two minions of radius 1 stand side by side, 2 apart. The second batch is a row of
        // its own, 1.5 further back, with a copy of the summoner in the middle.
        const Vector3 places[] = {{first, 0, 1}, {first, 0, -1}, {first - 1.5f, 0, 0}};
        for (std::size_t i = 0; i < 3; ++i) {
            const BattleActor& summon = *battle.Characters()[before + i];
            EXPECT_TRUE(Near(Where(summon), places[i]));
            EXPECT_TRUE(Near(summon.GetTransform().Forward(), Vectors::Right));
        }
    }
}

TEST_F(SummonTest, ACopyOfThePlayerIsAnAllyWithItsShareOfHealth)
{
    BattleActor& player = SpawnActor(Player);
    player.SetHP(50);
    player.Effects().Add(Define("Summon", R"("_spawnBatches": [{"Count": 1}])"), nullptr);
    Step();

    BattleActor& copy = *battle.Characters().back();
    EXPECT_EQ(copy.Stats().Team, Ally);
    EXPECT_EQ(copy.Stats().Rank, GameCharacterRank::Summon);
    EXPECT_EQ(copy.HP(), 50);
    // The copy must not react to the player's input, and only the copy loses it.
    EXPECT_THAT(host.InputRemovedFrom, testing::ElementsAre(Ref(copy.GetObject())));
    EXPECT_EQ(copy.GetTransform().ChildCount(), player.GetTransform().ChildCount());
    // The copy must not take over as the battle's player.
    EXPECT_EQ(battle.Player(), &player);
}

TEST_F(SummonTest, StripsOnlyWhatItsBatchSaysAndNeverTheSummoner)
{
    const std::string attack =
        fmt::format(R"("Attack": {{"components": {{"AttackAction": {{"ProjectileGroup": {}}}}}}})",
                    GroupData("DirectionalProjectile", {}));
    // The passive applies the onSource probe whenever an actor spawns with it, so the probe tells
    // whether a copy has kept its effects.
    const std::string stats = fmt::format(
        R"("_actions": ["./Attack"], "Passives": [{{"_effectInfo": {{"_effect": "{}", "_intensity": 1}}}}])",
        onSource.Path());
    for (const auto& [removesAbilities, removesEffects] : {std::pair{true, false}, {false, true}}) {
        SCOPED_TRACE(removesAbilities);
        BattleActor& summoner = SpawnActor(Enemy, {0, 0, -3}, {.Stats = stats, .Children = attack});
        // Accounts for the summoner's own passive, so that the next count covers the copy alone.
        ASSERT_EQ(Applications(onSource), 1);
        summoner.Effects().Add(Define("Summon", fmt::format(R"("_spawnBatches": [{{"Count": 1,
            "RemoveAbilities": {}, "RemoveEffects": {}, "AddedEffects": {}}}])",
                                                            removesAbilities, removesEffects, ListOf(onTarget))),
                               nullptr);
        Step();

        BattleActor& copy = *battle.Characters().back();
        EXPECT_EQ(copy.Stats().Actions().empty(), removesAbilities);
        EXPECT_EQ(Applications(onSource), removesEffects ? 0 : 1);
        EXPECT_EQ(Applications(onTarget), 1);
        if (!removesAbilities) {
            // The copied action has to act for the copy. If it still belonged to the summoner, the
            // summoner would be the one with a current action.
            copy.Attack(shooter);
            EXPECT_EQ(copy.TargetCharacter(), &shooter);
            EXPECT_FALSE(summoner.HasCurrentAction());
        }

        // Stripping the copy must leave the summoner's own passives and attack in place.
        EXPECT_EQ(summoner.Stats().Passives.size(), 1u);
        summoner.Attack(shooter);
        EXPECT_EQ(summoner.TargetCharacter(), &shooter);
    }
}

TEST_F(SummonTest, TimedSummonsLeaveWithoutADeathAndComeBackWithTheSamePassives)
{
    Effect& summon = DefineTimed(R"("Count": 1, "AddedEffects": )" + ListOf(onTarget));
    // A summon whose time is up leaves without counting as a kill.
    battle.ActorKilled.Add(host, [] { ADD_FAILURE() << "a kill"; });
    for (int use = 0; use < 2; ++use) {
        effects.Add(summon, nullptr);
        // Past the one second of life, so the minion is on its way out: it is disarmed and takes
        // no damage. Its team is the summoner's, not the Ally of its asset.
        Run(1.3f);
        EXPECT_EQ(Minion().Stats().Team, Enemy);
        EXPECT_TRUE(Minion().Stats().IsDisarmed());
        EXPECT_EQ(Damage(Minion(), 500).Value, 0);
        // A second unsummon must not start the departure over, so the minion is still gone 0.45
        // seconds later.
        Minion().Effects().Add(unsummon, nullptr);
        Run(0.45f);
        EXPECT_TRUE(Minion().IsUnspawned());
        // On the second use a 2 would mean that the added effects had piled up on the reused copy.
        EXPECT_EQ(Applications(onTarget), 1);
    }
    EXPECT_THAT(support::ErrorOf([&] { Define("Summon", R"("_duration": 1)"); }),
                testing::HasSubstr("_unsummonEffect"));
}

TEST_F(SummonTest, LeavesAloneACopyThatHasSinceBeenReused)
{
    effects.Add(DefineTimed(), nullptr);
    Step();
    Minion().ForceUnspawn();
    // The same object now lives on as an unrelated actor, while the summon that first spawned it
    // still has most of its second to run.
    ASSERT_EQ(&SpawnActor(minion), &Minion());
    Run(2.0f);
    EXPECT_TRUE(Minion().IsAlive());
}

TEST_F(SummonTest, ASummonThatIsStillSpawningGoesAtOnce)
{
    Effect& summon = DefineTimed();
    effects.Add(summon, nullptr);
    // Applied again before any step, while the first minion is still spawning. The two enemies
    // counted below are the actor and one minion, so the first has already gone.
    effects.Add(summon, nullptr);
    Step();
    EXPECT_EQ(battle.EnemyCharacters().size(), 2u);

    effects.Add(summon, nullptr);
    // The summoner leaves with one minion standing and another still spawning. Both must be gone
    // after 0.7 seconds, before the summon's own second is over.
    actor.ForceUnspawn();
    Run(0.7f);
    EXPECT_TRUE(battle.EnemyCharacters().empty());
}

}  // namespace
}  // namespace battle
