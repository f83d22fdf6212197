// The cubes and the two brains, with the content that ships.

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "game/battle/ally_ai.h"
#include "game/battle/cube_ability.h"
#include "game/battle/cube_unit.h"
#include "game/battle/enemy_ai.h"
#include "game/game.h"
#include "game/game_resources.h"
#include "game/map/map.h"
#include "game/map/wall.h"
#include "game/player_grid.h"
#include "game/register.h"
#include "library/pooling/pool.h"
#include "support/engine_test.h"

namespace game {
namespace {

using namespace engine;
using namespace battle;
using library::Pool;

/// The first map with the battle running and no wave.
class UnitsTest : public support::EngineTest {
protected:
    static constexpr int SummonRank = 5;

    // The scene gets four frames before the battle is unpaused, so a test starts with the battle
    // running. A test that needs the pause has to set it again itself.
    UnitsTest() : EngineTest(RegisterGame)
    {
        Scene::Load("scenes/main.json");
        Step(4);
        Battle::Instance().SetIsPaused(false);
    }

    static PlayerGrid& Grid() { return Map::RequireCurrent().Grid(); }
    static BattleActor& WallActor() { return Map::RequireCurrent().GetWall().GetBattleActor(); }
    // This is the game's live upgrade data, held by reference, so a level written here counts for
    // what is spawned or reused afterwards.
    static UpgradeData& Levels() { return *Game::Instance().Data().Upgrade; }

    // The half turn about y makes the enemy face -z, back towards the side where the knights come
    // from. `name` must match a file in Prefabs/Enemies, without its extension.
    static BattleActor& SpawnEnemy(std::string_view name, Vector3 position)
    {
        return Instantiate(Assets::Load<BattleActor>(fmt::format("Prefabs/Enemies/{}.json", name)), position,
                           FromEuler(0, 180, 0));
    }

    /// An enemy that stands still and lasts, and whose hits are noted in `hits`.
    BattleActor& SpawnTarget(Vector3 position = {0, 0, 6})
    {
        BattleActor& target = SpawnEnemy("grunt_1", position);
        target.RequireComponent<EnemyAI>().SetEnabled(false);
        target.Stats().MaxHPBase = 10'000'000;
        // The handler is added before the first frames run, so no early hit is missed. It appends
        // to the fixture's `hits`, which therefore keeps the order of arrival.
        target.PostHit.Add(target, [this](BattleActor&, const HitResult& hit, Vector3, BattleActor*) {
            hits.push_back(hit.Damage());
        });
        Step(2);
        return target;
    }

    std::vector<int> hits;
};

// One target serves every rank in turn, and the hit points it loses in a round, divided by the
// seconds, are compared with the rating. For a rating of 20, 7.5 seconds should cost 150, and
// anything from 112.5 to 187.5 passes.
TEST_F(UnitsTest, EveryRankDealsWhatItIsRatedAtAndAboutTwiceTheRankBelow)
{
    constexpr float Seconds = 7.5f;
    const BattleActor& target = SpawnTarget({0, 0, 14});  // beyond the knights' reach in that time
    float below = 0.0f;
    for (const Ref<CubeAbility>& ability : GameResources::Instance().CubeAbilities()) {
        // The rank is the number after the underscore, so a name ending in "_3" gives 3. std::stoi
        // throws if no digits stand there.
        const int rank = std::stoi(ability->Name().substr(ability->Name().find('_') + 1));
        SCOPED_TRACE(rank);
        // The first ability has no predecessor to be compared with. After a rating of 10, the next
        // must lie between 20 and 22.
        if (below > 0.0f) {
            EXPECT_THAT(ability->DefaultDPS() / below, testing::AllOf(testing::Ge(2.0f), testing::Le(2.2f)));
        }
        below = ability->DefaultDPS();

        const int before = target.HP();
        Grid().AddUnit(1, rank);
        Run(Seconds, 0.02f);
        Grid().Unload();
        // Knights outlive the cube that summoned them, so unloading the grid is not enough: one
        // left over would add its damage to the next rank's round.
        for (const Ref<AllyAI>& knight : Scene::FindComponents<AllyAI>())
            knight->RequireComponent<BattleActor>().ForceUnspawn();
        // Shots still under way when the cube goes may land now. Their damage belongs to this
        // round, which is why the target's hit points are read after the wait, while the divisor
        // stays at 7.5.
        Run(2.5f, 0.02f);
        EXPECT_NEAR(static_cast<float>(before - target.HP()) / Seconds, ability->DefaultDPS(),
                    0.25f * ability->DefaultDPS());
    }
}

TEST_F(UnitsTest, AReusedCubeTakesNewUpgradesFromItsFirstShotAndPreloadsNoMore)
{
    SpawnTarget();
    const CubeUnit* first = Grid().AddUnit(1, 1);
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }));
    Grid().Unload();
    Run(2.0f);
    // Counted once the first cube has fired and been put away, so what the first use needed is
    // already included and any growth must come from the reuse.
    const int copies = Pool::Instance().CopyCount();

    Levels().ArrowLevel = 2;
    // The same address shows that the grid handed out the parked cube and did not make another.
    EXPECT_EQ(Grid().AddUnit(1, 1), first);
    // `hits` still holds the first use's entry, so the second one is the reused cube's first shot,
    // and it must already show the level set while the cube was parked.
    ASSERT_TRUE(RunUntil([&] { return hits.size() == 2; }));
    EXPECT_NEAR(hits[0], 12, 2);
    EXPECT_NEAR(hits[1], 27, 3);
    EXPECT_EQ(Pool::Instance().CopyCount(), copies);
}

TEST_F(UnitsTest, ACubeHoldsItsFireUntilItsActorHasSpawned)
{
    SpawnTarget();
    BattleActor& actor = Grid().AddUnit(1, 1)->GetBattleActor();
    actor.SetEnabled(false);  // holds it back, as a spawn animation would
    Run(2.0f);
    ASSERT_EQ(actor.State(), BattleActorState::Spawning);
    EXPECT_THAT(hits, testing::IsEmpty());

    actor.SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }));
    EXPECT_NEAR(hits[0], 12, 2);
}

TEST_F(UnitsTest, CubesRestWhileTheBattleIsPausedAndTheEnergyUpgradeAddsToEachTick)
{
    Levels().EnergyLevel = 2;
    Battle::Instance().SetIsPaused(true);
    Grid().AddUnit(1, 4);
    Run(1.0f);
    // A paused second must yield nothing, or the sum of 6 expected below after five seconds of
    // play would be off.
    EXPECT_EQ(Game::Instance().Energy(), 0);

    Battle::Instance().SetIsPaused(false);
    Run(5.0f);
    EXPECT_EQ(Game::Instance().Energy(), 6);
}

TEST_F(UnitsTest, AKnightLandsThoughItsCubeIsGoneIsUpgradedAndFights)
{
    Levels().SummonLevel = 1;
    Grid().AddUnit(1, SummonRank);
    ASSERT_TRUE(RunUntil([] { return Scene::FindComponent<AllyAI>() != nullptr; }));
    // The cube goes as soon as the knight exists, before it has landed, so the landing cannot
    // depend on the cube.
    Grid().Unload();
    Run(0.6f);

    const AllyAI& brain = *Scene::FindComponent<AllyAI>();
    const BattleActor& knight = brain.RequireComponent<BattleActor>();
    EXPECT_TRUE(brain.IsInitialized());
    EXPECT_NEAR(knight.GetTransform().Position().z, 3.0f, 1.0f);
    // At summon level 1 the knight has half as much again as its base: a base of 100 would give
    // 150.
    EXPECT_NEAR(knight.HP(), 1.5 * knight.Stats().MaxHPBase, 1.0);

    // Both swings last longer than a thought, and must not be started again by the next.
    const BattleActor& enemy = SpawnEnemy("brute_4", {0, 0, 7});
    // Both must be hurt in the same frame while the enemy is still alive, so killing it with one
    // blow would not pass.
    EXPECT_TRUE(
        RunUntil([&] { return enemy.IsAlive() && enemy.HP() < enemy.MaxHP() && knight.HP() < knight.MaxHP(); }));
}

TEST_F(UnitsTest, AnEnemyStrikesTheWallOnceAndGivesItsEnergy)
{
    const BattleActor& enemy = SpawnEnemy("quick_2", {2, 0, 6});
    ASSERT_TRUE(RunUntil([&] { return !enemy.GetObject().IsActiveSelf(); }));
    EXPECT_NEAR(WallActor().HP(), 80, 2);
    // The enemy's object is inactive by now but not destroyed, so its components can still be
    // read.
    EXPECT_EQ(Game::Instance().Energy(), enemy.RequireComponent<EnemyAI>().EnergyGain());
}

TEST_F(UnitsTest, ABossFellsTheWallAndThoseBehindItTakeTheCubes)
{
    SpawnEnemy("boss_meadow", {-2, 0, 3});
    SpawnEnemy("brute_4", {2, 0, 6});
    ASSERT_TRUE(RunUntil([] { return WallActor().HP() == 0; }));

    const CubeUnit& near = *Grid().AddUnit(3, 1);
    const CubeUnit& far = *Grid().AddUnit(12, 1);
    ASSERT_TRUE(RunUntil([&] { return !near.GetObject().IsActiveSelf(); }));
    // Checked at the moment the near cube falls: the far one must still stand, which shows that
    // the cubes are taken one after the other.
    EXPECT_TRUE(far.GetObject().IsActiveSelf());
    EXPECT_TRUE(RunUntil([&] { return !far.GetObject().IsActiveSelf(); }, 20.0f));

    // The invaders have parked the cubes behind the grid's back, and they must still be of use to the next play.
    Grid().Unload();
    const CubeUnit& reused = *Grid().AddUnit(1);
    Step(2);
    // The far cube was parked last, and it is the one expected back.
    EXPECT_EQ(&reused, &far);
    EXPECT_TRUE(reused.GetBattleActor().IsAlive());
    EXPECT_TRUE(reused.GetObject().IsActiveInHierarchy());
}

TEST_F(UnitsTest, EveryShippedDataFileLoadsOrIsABaseOfOneThatDoes)
{
    std::string allData;
    std::vector<std::string> files = Assets::List("");
    std::erase_if(files, [](const std::string& file) { return !file.ends_with(".json"); });
    for (const std::string& file : files)
        allData += Assets::ReadFile(file);

    for (const std::string& file : files) {
        // A base need not load by itself, so it is recognised by being named in another file. The
        // search is plain text over all the files joined together, so a reference with other
        // spacing would not be found.
        const bool isBase = allData.find(fmt::format("\"extends\": \"{}\"", file)) != std::string::npos ||
                            allData.find(fmt::format(".glb\", \"{}\"]", file)) != std::string::npos;
        if (!isBase && file != "settings/layers.json") {
            EXPECT_EQ(support::ErrorOf([&] { Assets::Load<Object>(file); }), "");
        }
    }
}

}  // namespace
}  // namespace game
