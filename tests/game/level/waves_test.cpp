/*
 * Boots a level with a chosen spending budget and checks which enemies its waves bring, where they
 * stand, and how progress and the end of the level follow from them. BootWith rewrites the level
 * asset and restarts the game, Play starts the level, and FightWave collects one wave and kills it
 * so that the next can come. A later FightWave goes on from the state the last one left, so the
 * order of the calls decides which wave a check sees.
 */
#include "game/level/game_level.h"
#include "game/map/map.h"
#include "support/game/game_test.h"

namespace game {
namespace {

using namespace engine;
using battle::BattleActor;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class WavesTest : public support::GameTest {
protected:
    // Names are sorted while Positions keep the order of the enemy list, so the same index in both
    // need not mean the same enemy.
    struct Wave {
        std::vector<std::string> Names;  ///< Sorted, such as "Weak2".
        std::vector<Vector3> Positions;

        /// In enemies of rank 1.
        int Worth() const
        {
            int worth = 0;
            // The name must end in a digit from 1 up. A rank is worth two of the rank below it, so
            // "Fast3" adds 1 << 2 = 4.
            for (const std::string& name : Names)
                worth += 1 << (name.back() - '1');
            return worth;
        }
    };

    /// With no initial energy the grid is one cube of rank 2, and an enemy costs 10.
    void BootWith(std::string_view levelMembers, float budget)
    {
        Amend("level", fmt::format(R"("components": {{"GameLevel": {{"_initialEnergy": 0, {}}}}})", levelMembers));
        Reboot();
        // Divides by 0.8 and 2 so that a DPS multiplied by both gives the budget again: 25 becomes
        // 15.625.
        SetDefaultDPS(budget / 0.8f / 2.0f);
    }

    /// Lets the whole wave appear, and kills it.
    Wave FightWave()
    {
        const auto& enemies = GetBattle().EnemyCharacters();
        // The wait of up to 1.2 s starts anew with each arrival, so the wave counts as complete
        // once that long passes without another enemy. If none comes at all, the wave is empty.
        for (std::size_t seen = 0; RunUntil([&] { return enemies.size() > seen; }, 1.2f, 0.1f);)
            seen = enemies.size();

        Wave wave;
        for (const Ref<BattleActor>& enemy : enemies) {
            wave.Names.push_back(enemy->Name());
            wave.Positions.push_back(enemy->GetTransform().Position());
        }
        std::ranges::sort(wave.Names);
        KillEnemies();
        return wave;
    }
};

TEST_F(WavesTest, TheBudgetBuysEnemiesThatMergeIntoRanks)
{
    // The second row's weight of 1 is never drawn.
    constexpr std::string_view Table =
        R"("_waveActors": [{"Weight": 3, "Type": "Fast"}, {"Weight": 1, "Type": "Weak"}])";
    struct Case {
        int Draws;
        std::string_view Highest;
        /// How far the budget falls short of the draws' cost. A budget spent exactly buys no more.
        float Short = 5.0f;
    };
    for (const Case& expected : {Case{2, "Fast1"}, Case{4, "Fast2", 0.0f}, Case{8, "Fast3"}, Case{60, "Fast4"}}) {
        // Drawing goes on while some budget is left. For 2 draws it is 15: the first leaves 5, and
        // the second overspends it. An exact 40 is used up after 4.
        BootWith(Table, static_cast<float>(expected.Draws) * 10.0f - expected.Short);
        Play();
        const Wave wave = FightWave();
        EXPECT_EQ(wave.Worth(), expected.Draws);
        EXPECT_THAT(wave.Names, Each(StartsWith("Fast")));
        // With "Fast" in front of each rank digit, comparing the texts compares the ranks, and
        // sorting has put the highest last.
        EXPECT_LE(wave.Names.back(), expected.Highest);
        EXPECT_TRUE(expected.Draws < 60 || wave.Names.back() == "Fast4");
    }
}

TEST_F(WavesTest, ForcedEnemiesJoinOnlyTheLastWaveAndAreTakenFromItsBudget)
{
    constexpr std::string_view Forced =
        R"("_forcedWaveActors": [{"NumberOfActors": 2, "Actor": "fixture/Strong1.json"}])";
    BootWith(Forced, 25.0f);
    Play();
    EXPECT_THAT(FightWave().Names, Each(StartsWith("Weak")));
    // The two forced enemies take 20 of the 25, and the 5 that remain still buy one more.
    EXPECT_THAT(FightWave().Names, ElementsAre("Strong1", "Strong1", "Weak1"));

    BootWith(Forced, 0.0f);
    Play();
    EXPECT_THAT(FightWave().Names, ElementsAre("Weak1")) << "a wave is never empty";
    EXPECT_THAT(FightWave().Names, ElementsAre("Strong1", "Strong1"));
}

TEST_F(WavesTest, EveryPlayOnAMapDrawsTheSameEnemiesAndPlaces)
{
    BootWith(R"("_waveActors": [{"Weight": 50, "Type": "Shield"}, {"Weight": 50, "Type": "Weak"}])", 600.0f);
    Play();
    const Wave first = FightWave();
    Level().End(false);
    Retry();
    Play();
    // The first enemy has to be out by now, since at(0) throws on an empty list.
    Step(2);
    const BattleActor& enemy = *GetBattle().EnemyCharacters().at(0);
    EXPECT_TRUE(support::Near(enemy.GetTransform().Forward(), {0, 0, -1}));
    EXPECT_EQ(enemy.GetTransform().Parent(), Map::Current()->GetTransform().Find("Actors"));
    const Wave second = FightWave();

    // Shield in front and Weak at the back of the sorted names prove that both rows were drawn, so
    // the equality below is not for want of a choice.
    EXPECT_THAT(first.Names.front(), StartsWith("Shield"));
    EXPECT_THAT(first.Names.back(), StartsWith("Weak"));
    EXPECT_EQ(first.Names, second.Names);
    EXPECT_EQ(first.Positions, second.Positions);
    for (const Vector3& position : first.Positions) {
        EXPECT_THAT(position.x, testing::AnyOf(-3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f));
        EXPECT_THAT(position.z, testing::AnyOf(9.0f, 10.0f, 11.0f, 12.0f));
    }
}

TEST_F(WavesTest, ProgressCountsEnemiesThatAreStillToComeAndEachLevelHasAWaveMore)
{
    StoreSave(R"({"UnlockedMapCount": 0, "LevelsCompleted": 1})");
    BootWith(R"("_size": [0, 0])", 15.0f);
    Play();
    KillEnemies();
    // The 15 buy two enemies, one of which is out when Play returns. Its death is half of the
    // first of three waves.
    EXPECT_FLOAT_EQ(Level().Progress(), 0.5f / 3.0f);

    // The first call gets the enemy that is left of wave one, so the third call ends the last
    // wave.
    FightWave();
    FightWave();
    EXPECT_FALSE(GetBattle().IsPaused());
    FightWave();
    EXPECT_TRUE(GetBattle().IsPaused());
}

TEST_F(WavesTest, TheEndOfTheLevelDropsTheRestOfTheWave)
{
    BootWith(R"("_size": [0, 0])", 600.0f);
    Play();
    Level().End(false);
    Run(3.0f);
    // The budget was enough for 60 draws, yet the one enemy that was out before the end stays the
    // only one.
    EXPECT_EQ(GetBattle().EnemyCharacters().size(), 1u);
}

TEST_F(WavesTest, AHugeBudgetBuysALargeButBoundedWave)
{
    // What a save with an energy upgrade near the largest int brings.
    BootWith(R"("_size": [0, 0])", 3e9f);
    Play();
    ASSERT_TRUE(RunUntil([] { return !GetBattle().EnemyCharacters().empty(); }, 1.0f, 0.1f));
    KillEnemies();
    Step(1);
    // Up to 4,096 rank-1 enemies' worth, in enemies of rank 4 or below; the level has two waves.
    const float enemies = 1.0f / (2.0f * Level().Progress());
    EXPECT_GE(enemies, 4096.0f / 8.0f);
    EXPECT_LE(enemies, 4096.0f);
}

TEST_F(WavesTest, ABudgetThatCannotBeSpentIsAnErrorThatNamesTheLevel)
{
    const auto errorOfPlay = [] { return support::ErrorOf([] { Level().Play(); }); };

    BootWith(R"("_waveActors": [])", 10.0f);
    EXPECT_THAT(errorOfPlay(), HasSubstr("1/Levels/1"));
    // Taking a cost from infinity leaves infinity, so such a budget would never be used up.
    BootWith(R"("_size": [0, 0])", Infinity);
    EXPECT_THAT(errorOfPlay(), HasSubstr("1/Levels/1"));
    Amend("enemy", R"("components": {"BattleActorStats": {"MovementSpeed": 0}})");
    BootWith(R"("_size": [0, 0])", 10.0f);
    EXPECT_THAT(errorOfPlay(), HasSubstr("1/Levels/1"));
}

}  // namespace
}  // namespace game
