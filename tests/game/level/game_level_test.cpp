/*
 * Plays whole levels of the shipped game and checks the screens, coins, saved progress and logged
 * events that come of them. A case boots, starts a level with Play, ends it by kills, by the
 * wall's fall or by a direct call to End, and goes through NextLevel or Retry before it plays
 * again. BootAt starts from a written save instead of a new player.
 */
#include "game/level/game_level.h"

#include "engine/ui/label.h"
#include "game/input/swipe_input.h"
#include "game/map/map.h"
#include "game/ui/ui_energy.h"
#include "game/ui/ui_level_end.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_start.h"
#include "support/game/game_test.h"

namespace game {
namespace {

using namespace engine;
using battle::BattleActor;
using testing::ElementsAre;

// The ceiling at which rewards and coin totals have to stop instead of overflowing.
constexpr int MostCoins = std::numeric_limits<int>::max();

class GameLevelTest : public support::GameTest {
protected:
    // Reads the object's own switch, not that of its parents.
    static bool IsShown(const Component& screen) { return screen.GetObject().IsActiveSelf(); }
    static bool IsPlaying() { return GetGame().GetGameState() == GameState::Level; }

    void BootAt(int mapIndex, int levelsCompleted, int coins = 0)
    {
        // Ends the previous run first, so that a loop can boot once for each case. The save has to
        // be stored before Boot for the game to start from it.
        Restart();
        StoreSave(fmt::format(R"({{"MapIndex": {0}, "UnlockedMapCount": {0}, "LevelsCompleted": {1}, "Coin": {2}}})",
                              mapIndex, levelsCompleted, coins));
        Boot();
    }
};

TEST_F(GameLevelTest, APlayRunsFromTheStartScreenThroughItsWavesToTheEndScreen)
{
    Boot();
    EXPECT_TRUE(IsShown(UI().GetUILevelStart()));

    Play();
    EXPECT_EQ(GetGame().Energy(), InitialEnergy);
    EXPECT_EQ(GetGame().CumulatedEnergy(), InitialEnergy);
    EXPECT_EQ(GetBattle().AllyCharacters().size(), 3u) << "the wall and two cubes";
    EXPECT_TRUE(UI().GetSwipeInput().IsEnabled());
    EXPECT_TRUE(IsShown(UI().Energy()));

    KillEnemies();
    EXPECT_EQ(Level().Progress(), 0.5f);
    // Gives the second wave time to appear, so that the next kill has someone to hit.
    Step(2);
    KillEnemies();
    EXPECT_TRUE(GetBattle().IsPaused());
    EXPECT_FALSE(UI().GetSwipeInput().IsEnabled());
    // With the 0.2 below, this brackets the pause before a victory shows: still playing after 0.9
    // seconds, over after 1.1.
    Run(0.9f);
    EXPECT_TRUE(IsPlaying());

    Run(0.2f);
    // A defeat that comes after the victory changes nothing: the coins stay at 20 and the finish
    // is logged once.
    Level().End(false);
    EXPECT_TRUE(IsShown(UI().GetUILevelEnd()));
    EXPECT_FALSE(IsShown(UI().GetUILevelFailed()));
    EXPECT_FALSE(IsShown(UI().Energy()));
    EXPECT_EQ(GetGame().Coin(), 20);
    EXPECT_EQ(CountLogged("OnGameStarted(1-1)"), 1);
    EXPECT_EQ(CountLogged("OnGameFinished(true, 100, 1-1)"), 1);
}

TEST_F(GameLevelTest, ANewPlayerGoesThroughEveryLevelAndRoundAgain)
{
    Boot();
    std::vector<std::string> plays;
    // Two maps of three levels make six plays, and the seventh shows the return to the first map.
    for (int i = 0; i < 7; ++i) {
        const int coins = GetGame().Coin();
        const std::string place = Map::Current()->Name() + "/" + Level().Name();
        Play();
        EXPECT_EQ(WallActor().HP(), WallHP);
        EXPECT_THAT(GetBattle().AllyCharacters(), testing::Contains(Ref(WallActor())));
        // Damage left on purpose, so that the full HP expected at the top of the next round shows
        // a repair.
        WallActor().SetHP(40);
        Win();

        const auto labels = UI().GetUILevelEnd().GetComponentsInChildren<Label>();
        const bool offersRestart = std::ranges::any_of(labels, [](auto label) { return label->Text() == "Restart"; });
        plays.push_back(fmt::format("{} +{}{}", place, GetGame().Coin() - coins, offersRestart ? " the end" : ""));
        NextLevel();
    }
    EXPECT_THAT(plays,
                ElementsAre("1/1 +20", "1/2 +20", "1/3 +50", "2/1 +100", "2/2 +100", "2/3 +250 the end", "1/1 +500"));
    // The seventh play is on map 1 again but is logged as 3-1, so the log counts on past the last
    // map.
    EXPECT_EQ(CountLogged("OnGameFinished(true, 100, 3-1)"), 1);
}

TEST_F(GameLevelTest, ADefeatPaysForTheProgressInTens)
{
    BootAt(1, 0);
    // A victory here pays 100, so the shares are 0, 25 and 75. Nothing still earns 10, and the
    // halfway cases go to the even ten: 25 to 20, 75 to 80.
    for (const auto& [progress, reward] : {std::pair{0.0f, 10}, {0.25f, 20}, {0.75f, 80}}) {
        GetGame().SetCoin(0);
        Play();
        Level().SetProgress(progress);
        Level().End(false);
        EXPECT_EQ(GetGame().Coin(), reward);
        EXPECT_EQ(GetGame().LevelsCompleted(), 0);
        Retry();
    }
}

TEST_F(GameLevelTest, RewardsAndCoinsSaturate)
{
    struct Case {
        int MapIndex;
        int Coins;
        bool IsVictory;
    };
    // On maps 12 and 99 the reward itself reaches the limit, even for a defeat on map 12. On map 0
    // the reward is small, and it is the sum with the coins that would overflow.
    for (const Case& play : {Case{12, 0, true}, Case{12, 0, false}, Case{99, 5, true}, Case{0, MostCoins - 5, true}}) {
        BootAt(play.MapIndex, 0, play.Coins);
        Play();
        Level().SetProgress(1.0f);
        Level().End(play.IsVictory);
        EXPECT_EQ(GetGame().Coin(), MostCoins) << play.MapIndex;
    }
}

TEST_F(GameLevelTest, TheFallOfTheWallLosesTheLevelEvenIfTheLastEnemyFallsToo)
{
    Boot();
    Play();
    KillEnemies();
    Step(2);
    WallActor().SetHP(0);
    EXPECT_FALSE(UI().GetSwipeInput().IsEnabled());
    KillEnemies();
    // The pause before a defeat shows is longer than a victory's: it ends between 1.9 and 2.1
    // seconds.
    Run(1.9f);
    EXPECT_TRUE(IsPlaying());

    Run(0.2f);
    EXPECT_TRUE(IsShown(UI().GetUILevelFailed()));
    EXPECT_EQ(CountLogged("OnGameFinished(false, 100, 1-1)"), 1);
}

TEST_F(GameLevelTest, AFallenWallStandsAgainForTheNextPlay)
{
    Boot();
    Play();
    Lose();
    Retry();
    Play();
    EXPECT_EQ(WallActor().HP(), WallHP);

    // This time it falls in the pause before the victory, which that does not spoil.
    ASSERT_TRUE(RunUntil([this] {
        // Repeated at each check, because the waves come one after another.
        KillEnemies();
        return GetBattle().IsPaused();
    }));
    WallActor().SetHP(0);
    Run(3.0f);
    EXPECT_EQ(GetGame().LevelsCompleted(), 1);

    NextLevel();
    Play();
    EXPECT_TRUE(WallActor().IsAlive());
    Lose();
}

TEST_F(GameLevelTest, NoEnemyOutlivesItsLevel)
{
    const auto enemies = [] {
        // Inactive actors count too, so an enemy that is merely switched off does not pass as
        // gone.
        return std::ranges::count_if(Scene::FindComponents<BattleActor>(Search::IncludeInactive),
                                     [](auto actor) { return actor->IsHostileToPlayer(); });
    };
    Boot();
    SetDefaultDPS(100.0f);
    Play();
    Run(2.0f);
    KillEnemies();
    Run(2.0f);
    // Taken after the kills, so that a rise above it means a new enemy has just come. Retry then
    // strikes while that one is still spawning.
    const auto before = enemies();
    ASSERT_TRUE(RunUntil([&] { return enemies() > before; })) << "one is still spawning";

    Retry();
    Run(2.0f);
    EXPECT_EQ(enemies(), 0);
    EXPECT_THAT(GetBattle().Characters(), ElementsAre(Ref(WallActor())));
    EXPECT_TRUE(IsPlaying()) << "only the end of a level changes the state";
}

TEST_F(GameLevelTest, TheTestSwitchesRestartOrHoldTheLevel)
{
    Amend("level", R"("components": {"GameLevel": {"_isLooping": true}})");
    Boot();
    Play();
    Level().End(true);
    EXPECT_TRUE(IsShown(UI().GetUILevelStart()));

    Amend("level", R"("components": {"GameLevel": {"_isEndBlocked": true}})");
    // The amended level takes effect only with a new boot.
    Reboot();
    Play();
    Level().End(true);
    // With its end blocked, the level ignores End altogether: it plays on, pays nothing and logs
    // no finish.
    EXPECT_TRUE(IsPlaying());
    EXPECT_EQ(GetGame().Coin(), 0);
    EXPECT_EQ(CountLogged("OnGameFinished"), 0);
}

}  // namespace
}  // namespace game
