/*
 * Boots the game and works its screens by pressing buttons named by path, then checks which
 * objects show, what texts they carry and what the game has stored. The two numbers given to
 * BootWith are the coins held and the levels won, which decide what the start screen offers. Run
 * with SettlingTime lets a screen finish changing before it is read or pressed. The tests of
 * pause, hidden HUD, disabled settings and hidden menus call the setters of the UI directly and
 * check how these flags affect one another.
 */
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/settings.h"
#include "game/ui/coin_text.h"
#include "game/ui/ui_app_rating_request_popup.h"
#include "game/ui/ui_level_end.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_menu.h"
#include "game/ui/ui_tutorial_interactive.h"
#include "game/upgrade.h"
#include "hud_test.h"

namespace game {
namespace {

using namespace engine;
using testing::Contains;
using testing::ElementsAre;

TEST_F(HUDTest, TheButtonsLeadThroughADefeatAndAVictory)
{
    BootWith(0, 0);
    // With no level won the upgrade button stays hidden; the victory further down brings it out.
    EXPECT_FALSE(Shows("Game/Start/Upgrade"));
    EXPECT_THAT(TextsOn("Game/Levels"), Contains("World 1"));

    Press("Game/Start/Play");
    EXPECT_FALSE(Shows("Game/Start"));
    EXPECT_TRUE(Shows("Game/Energy"));
    EXPECT_THAT(TextsOn("Game/Levels"), Contains("Level 1"));

    Lose();
    Run(SettlingTime);
    // The game began with 0 coins, so all it holds now is the reward for the defeat. It is kept to
    // be taken off the total after the victory, which leaves the reward of that win alone.
    const int consolation = GetGame().Coin();
    EXPECT_THAT(TextsOn("Game/Defeat"), Contains(RewardText(consolation)));
    Press(UI().GetUILevelFailed().RetryButton().GetObject());
    EXPECT_FALSE(Shows("Game/Defeat"));

    Press("Game/Start/Play");
    Win();
    Run(SettlingTime);
    EXPECT_THAT(TextsOn("Game/Victory"), Contains(RewardText(GetGame().Coin() - consolation)));
    Press(UI().GetUILevelEnd().NextButton().GetObject());
    EXPECT_FALSE(Shows("Game/Victory"));
    EXPECT_TRUE(Shows("Game/Start/Upgrade"));

    // The one win moves the game on to level 2; the defeat before it did not count.
    Press("Game/Start/Play");
    EXPECT_THAT(TextsOn("Game/Levels"), Contains("Level 2"));
}

TEST_F(HUDTest, APurchaseRevealsNewRowsAndLocksWhatIsNowTooDear)
{
    BootWith(0, 1);
    // Both tutorials are marked as done so that neither can begin and lock the screen against the
    // presses below.
    UI().ArrowUpgradeTutorial().SetDone(true);
    UI().MergeUpgradeTutorial().SetDone(true);
    // Merge costs 40 and Arrow 20 at the first rank. 59 coins pay for either, but after Merge 19
    // are left and Arrow is out of reach.
    GetGame().SetCoin(59);
    Press("Game/Start/Upgrade");
    EXPECT_FALSE(Shows("Game/Start"));
    EXPECT_FALSE(Shows("Game/Upgrades/Window/Cannon"));

    Press("Game/Upgrades/Window/Merge/Buy");
    EXPECT_EQ(GetGame().GetUpgrade().GetRank(UpgradeType::Merge), 1);
    EXPECT_TRUE(Shows("Game/Upgrades/Window/Cannon"));
    EXPECT_FALSE(Shows("Game/Upgrades/Window/Summon"));

    Press("Game/Upgrades/Window/Arrow/Buy");
    EXPECT_EQ(GetGame().GetUpgrade().GetRank(UpgradeType::Arrow), 0) << "one coin short";
    EXPECT_EQ(TextOf("Game/Items/Coins/Count"), "19");

    Press("Game/Upgrades/Window/Close");
    EXPECT_TRUE(Shows("Game/Start"));
}

TEST_F(HUDTest, TheSettingsStopTimeAndKeepTheirChoices)
{
    BootWith(0, 0);
    Press("Game/Start/Play");
    Press("Game/SettingsButton");
    EXPECT_TRUE(UI().IsTimePaused());
    EXPECT_TRUE(UI().IsHUDHidden());

    Press("Settings/Window/Sound/Switch");
    Press("Settings/Window/Graphics/Low");
    Press("Settings/Window/Close");
    EXPECT_FALSE(UI().IsTimePaused());
    EXPECT_TRUE(Shows("Game/Energy"));

    // After the restart the switch and the graphics choice have to come from what was saved, not
    // from the widgets pressed above.
    Reboot();
    Run(SettlingTime);
    Press("Game/SettingsButton");
    EXPECT_FALSE(Part<Toggle>("Settings/Window/Sound/Switch").IsOn());
    EXPECT_TRUE(Part<Toggle>("Settings/Window/Graphics/Low").IsOn());
    EXPECT_EQ(GetGame().GetSettings().UseHdGraphics(), Settings::GraphicsTypes::Low);
}

TEST_F(HUDTest, OneTapAnswersEveryoneWhoAskedForARating)
{
    BootWith(0, 0);
    UIAppRatingRequestPopup& popup = UI().AppRatingRequestPopup();
    std::vector<bool> answers;
    int opened = 0;
    Device::AddressOpened().Add(popup, [&](std::string_view) { ++opened; });
    const auto ask = [&] {
        popup.Show().Then(popup, [&](bool rates) { answers.push_back(rates); });
        Run(SettlingTime);
    };

    // Two requests are waiting when the tap comes: both are answered with true, yet the address
    // opens once. The third request is a new one and gets its own answer, false.
    ask();
    ask();
    Press("Rating/Window/Rate");
    ask();
    Press("Rating/Window/Close");

    EXPECT_THAT(answers, ElementsAre(true, true, false));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(Shows("Rating"));
}

TEST_F(HUDTest, ASecondPauseDoesNotForgetTheTimeScale)
{
    Boot();
    // A scale other than 1 tells a restored value from a default. If the second pause stored the
    // scale it finds, that of a paused game, the release would bring time back at the wrong speed.
    Time::SetScale(0.5f);
    UI().SetTimePaused(true);
    UI().SetTimePaused(true);
    UI().SetTimePaused(false);
    EXPECT_EQ(Time::Scale(), 0.5f);
}

TEST_F(HUDTest, ControlStaysOffWhileTheHUDIsHiddenAndShowingTheHUDGivesItBack)
{
    Boot();
    GameUI& ui = UI();
    ui.SetHUDHidden(true);
    ui.SetControlEnabled(true);
    EXPECT_FALSE(ui.ControlEnabled());
    EXPECT_FALSE(Shows("Game"));

    // Showing the HUD turns control on whatever was asked for last, here even after an explicit
    // false.
    ui.SetControlEnabled(false);
    ui.SetHUDHidden(false);
    EXPECT_TRUE(ui.ControlEnabled());
    EXPECT_TRUE(Shows("Game"));
}

TEST_F(HUDTest, DisablingTheSettingsClosesThemAndEnablingThemAgainOnlyShowsTheButton)
{
    BootWith(0, 0);
    Press("Game/SettingsButton");
    ASSERT_TRUE(Shows("Settings"));

    UI().SetSettingsDisabled(true);
    EXPECT_FALSE(Shows("Settings"));
    // The pause taken on opening has to be released here too, or time would stand still with no
    // window left to close.
    EXPECT_FALSE(UI().IsTimePaused());
    EXPECT_FALSE(Shows("Game/SettingsButton"));

    UI().SetSettingsDisabled(false);
    EXPECT_TRUE(Shows("Game/SettingsButton"));
    EXPECT_FALSE(Shows("Settings"));
}

TEST_F(HUDTest, HidingAllMenusSwitchesOffOnlyTheMenuMarksOfThoseOpen)
{
    BootWith(0, 0);
    Press("Game/SettingsButton");
    UI().HideAllMenus();
    EXPECT_FALSE(Part<UIMenu>("Settings").IsEnabled());
    // HideAllMenus switches off the UIMenu component and leaves the object active, so the window
    // still shows.
    EXPECT_TRUE(Shows("Settings"));
    EXPECT_TRUE(Part<UIMenu>("Rating").IsEnabled()) << "it was never open";

    // The mark is set again by hand so that the last check can tell whether the second call
    // reaches a menu that has been closed.
    Part<UIMenu>("Settings").SetEnabled(true);
    Press("Settings/Window/Close");
    UI().HideAllMenus();
    EXPECT_TRUE(Part<UIMenu>("Settings").IsEnabled()) << "a closed menu is no longer listed";
}

}  // namespace
}  // namespace game
