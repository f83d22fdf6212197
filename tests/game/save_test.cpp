/*
 * Follows the saved game from its JSON text through loading, play, pausing and quitting to the
 * next start. StoreSave plants a text before Boot, Restart or Reboot ends the run, and the tests
 * then compare what the preferences hold with what the game shows. A save that cannot be read must
 * end the run and stay untouched, and pausing is what makes the game write at a known moment.
 */
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "game/level/game_level.h"
#include "game/map/map.h"
#include "game/ui/ui_item.h"
#include "game/ui/ui_items.h"
#include "game/upgrade.h"
#include "support/game/game_test.h"

namespace game {
namespace {

using namespace engine;
using namespace std::chrono_literals;

class SaveTest : public support::GameTest {
protected:
    // An empty result can mean no entry or an empty text. Where that matters, ask
    // Preferences::Has.
    static std::string Stored() { return Preferences::GetString(Game::GameDataKey); }
};

TEST_F(SaveTest, TheTextRoundTripsExactly)
{
    // The tick count is above 2^53, so it would lose digits on a way through a double. Infinity is
    // written as a string, since JSON has no such number.
    const std::string text =
        R"({"SaveDate":{"Ticks":638765432109876543},"Version":"1.2","Coin":-7,"MapIndex":12,"UnlockedMapCount":13,)"
        R"("Upgrade":{"ArrowLevel":1,"CannonLevel":2,"SummonLevel":3,"FlameAreaLevel":4,"LightningStrikeLevel":5,)"
        R"("EnergyLevel":6,"MergeLevel":7},"LevelsCompleted":2,"AppRatingRequestIteration":3,)"
        R"("AppRatingRequestTimeLeft":"Infinity"})";
    EXPECT_EQ(GameData::FromJson(text).ToJson(), text);
}

TEST_F(SaveTest, OnlyNoSaveOrAnEmptyOneKeepsThePreset)
{
    const std::pair<std::string_view, int> unlockedCounts[] = {
        {"{}", 0}, {"{ }", 1}, {R"({"Upgrade": null, "FromANewerVersion": [1]})", 1}};
    for (const auto& [text, count] : unlockedCounts) {
        Restart();
        StoreSave(text);
        Boot();
        EXPECT_TRUE(GetGame().IsInitialized()) << text;
        EXPECT_EQ(GetGame().UnlockedMapCount(), count) << text;
        EXPECT_EQ(GetGame().Data().Version, Application::Version());
    }
}

TEST_F(SaveTest, ProgressAndPurchasesAreThereAfterARestart)
{
    StoreSave(R"({"Coin": 500, "MapIndex": 3, "UnlockedMapCount": 3, "LevelsCompleted": 1})");
    Boot();
    GetGame().GetUpgrade().UpgradeByType(Upgrade::UpgradeType::Arrow);
    // Kept in a local, because the game is built anew by the restart.
    const int coins = GetGame().Coin();
    Reboot();

    EXPECT_LT(coins, 500);
    EXPECT_EQ(UI().Items().MoneyItem().Count(), coins);
    EXPECT_EQ(GetGame().Data().Upgrade->ArrowLevel, 1);
    EXPECT_EQ(Map::Current()->Index(), 1) << "the maps repeat";
    EXPECT_EQ(Level().Name(), "2");
}

TEST_F(SaveTest, ADamagedSaveEndsTheRunAndIsLeftAsItIs)
{
    // Besides broken JSON and wrong types, values out of range are refused: 3000000000 does not
    // fit an int, and LevelsCompleted may be 0 to 2.
    for (std::string_view text :
         {"", R"({"Coin": 5)", "[]", R"({"Coin": "many"})", R"({"Coin": 3000000000})", R"({"SaveDate": 4})",
          R"({"Upgrade": {"ArrowLevel": 1.5}})", R"({"MapIndex": -2})", R"({"UnlockedMapCount": -1})",
          R"({"LevelsCompleted": 3})", R"({"LevelsCompleted": -1})"}) {
        SCOPED_TRACE(text);
        StoreSave(text);
        Boot();
        EXPECT_EQ(Application::RequestedExitCode(), 1);
        EXPECT_FALSE(Game::Quitted());
        ExpectError(Preferences::FilePath());
        ExpectError("");  // the same error, as it reaches the frame loop

        Restart();
        EXPECT_EQ(Stored(), text);
    }

    Preferences::SetInt(Game::GameDataKey, 7);
    Boot();
    EXPECT_EQ(Application::RequestedExitCode(), 1);
    ExpectError("the save is not a text of JSON");
    Restart();
    EXPECT_EQ(Preferences::GetInt(Game::GameDataKey), 7);
    // The eleven texts and the number make twelve failures. None of them may pass for a first
    // start, which would replace the player's save.
    EXPECT_EQ(CountLogged("An error occured during LoadData, exiting..."), 12);
    EXPECT_EQ(CountLogged("FirstGameStart"), 0);
}

TEST_F(SaveTest, ItSavesEachMinuteOfGameTimeAndOnPause)
{
    Boot();
    Run(59.0f, 0.25f);
    Time::SetScale(0.0f);
    Run(5.0f, 0.25f);
    // Only 59 s of game time have passed, as the last 5 s ran at scale 0. The rating countdown
    // ignores the scale and has lost all 64 s.
    EXPECT_EQ(Stored(), "");
    EXPECT_NEAR(GetGame().Data().AppRatingRequestTimeLeft, 600.0f - 64.0f, 0.2f);

    Time::SetScale(1.0f);
    Run(30.0f, 0.25f);
    // The game time is now 89 s, which holds one full minute.
    EXPECT_EQ(CountLogged("Saving..."), 1);

    GetGame().SetCoin(77);
    GetEngine().SetPaused(true);
    EXPECT_EQ(GameData::FromJson(Stored()).Coin, 77);
}

TEST_F(SaveTest, QuittingWithoutASaveLeavesAClearedStoreEmpty)
{
    Boot();
    GetGame().Quit(true);
    // A pause normally writes the save, so this shows that quitting without one also stops later
    // writes.
    GetEngine().SetPaused(true);
    Restart();
    EXPECT_FALSE(Preferences::Has(Game::GameDataKey));
}

TEST_F(SaveTest, TenSecondsAwayAreNoted)
{
    const std::chrono::system_clock::time_point epoch;
    Boot();
    // The counts add up over the loop. A clock set back by a minute counts as no time away, and 10
    // s is the first length that is noted.
    for (const auto& [away, notes] : {std::pair{9s, 0}, {-60s, 0}, {10s, 1}}) {
        Clock::Fix(epoch);
        GetEngine().SetPaused(true);
        // Ticks are 100 ns long and start at year 1, so this is 1970-01-01. The date is set on
        // pause and cleared to 0 on return.
        EXPECT_EQ(GetGame().Data().SaveDate.Ticks, 621'355'968'000'000'000);
        Clock::Fix(epoch + away);
        GetEngine().SetPaused(false);
        EXPECT_EQ(CountLogged("Fast forwarding..."), notes);
        EXPECT_EQ(GetGame().Data().SaveDate.Ticks, 0);
    }

    GetGame().FastForwardTime(3600);
    EXPECT_EQ(CountLogged("Fast forwarding..."), 2);
}

TEST_F(SaveTest, ASaveOnAMapsLastEndScreenResumesOnTheNextMap)
{
    StoreSave(R"({"UnlockedMapCount": 0, "LevelsCompleted": 2})");
    Boot();
    Play();
    Win();
    GetEngine().SetPaused(true);
    // The running game stays on the finished map while its end screen is up. Only the next load
    // moves on.
    EXPECT_EQ(GetGame().MapIndex(), 0);

    Reboot();
    EXPECT_EQ(GetGame().MapIndex(), 1);
    EXPECT_EQ(GetGame().LevelsCompleted(), 0);
}

}  // namespace
}  // namespace game
