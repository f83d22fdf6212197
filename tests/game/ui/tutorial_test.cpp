/*
 * Checks when the upgrade tutorials start, what they point at and how they end. Each test sets
 * coins and levels won through BootWith. A tutorial starts once the upgrade button shows and the
 * coins cover its purchase, 20 for Arrow and 40 for Merge. A blocker can lock the screen while one
 * runs, so two tests end with an ordinary press that would fail if it were left behind.
 */
#include "game/ui/ui_tutorial_interactive.h"
#include "game/ui/ui_tutorial_interactive_step.h"
#include "hud_test.h"

namespace game {
namespace {

using namespace engine;
using support::Near;
using support::ScreenPointOf;

using TutorialTest = HUDTest;

TEST_F(TutorialTest, PointsTheWayToAPurchaseAndNeverReturns)
{
    // Near compares vectors of three parts, so the screen point is given a depth of 0.
    const auto centreOf = [](std::string_view path) { return Vector3(ScreenPointOf(Part(path)), 0.0f); };
    BootWith(20, 1);
    ASSERT_TRUE(Shows("Game/ArrowTutorial/Open"));
    EXPECT_TRUE(Near(centreOf("Game/ArrowTutorial/Open"), centreOf("Game/Start/Upgrade"), 2.0f));

    Press("Game/Start/Upgrade");
    ASSERT_TRUE(Shows("Game/ArrowTutorial/Buy"));
    EXPECT_TRUE(Near(centreOf("Game/ArrowTutorial/Buy"), centreOf("Game/Upgrades/Window/Arrow/Buy"), 2.0f));
    Press("Game/Upgrades/Window/Arrow/Buy");
    EXPECT_EQ(GetGame().Coin(), 0);
    EXPECT_TRUE(UI().ControlEnabled());

    // With 1000 coins the tutorial would be affordable again, so its absence after the restart is
    // due to its stored completion.
    GetGame().SetCoin(1000);
    Reboot();
    EXPECT_FALSE(Shows("Game/ArrowTutorial"));
}

TEST_F(TutorialTest, NoneStartsWhileTheUpgradeButtonIsHidden)
{
    // 40 coins cover either purchase, so the missing upgrade button alone holds both back.
    BootWith(40, 0);
    EXPECT_FALSE(Shows("Game/ArrowTutorial"));
    EXPECT_FALSE(Shows("Game/MergeTutorial"));
}

TEST_F(TutorialTest, TwoThatAreDueTakeTurns)
{
    // 60 coins pay for Arrow and leave the 40 that Merge needs, so Merge is still due when its
    // turn comes.
    BootWith(60, 1);
    EXPECT_TRUE(Shows("Game/ArrowTutorial"));
    EXPECT_FALSE(Shows("Game/MergeTutorial"));

    Press("Game/Start/Upgrade");
    Press("Game/Upgrades/Window/Arrow/Buy");
    Press("Game/Upgrades/Window/Close");
    EXPECT_FALSE(Shows("Game/ArrowTutorial"));
    EXPECT_TRUE(Shows("Game/MergeTutorial/Open"));
}

TEST_F(TutorialTest, OneThatIsBrokenOffLetsGoOfItsTarget)
{
    BootWith(20, 1);
    UI().ArrowUpgradeTutorial().GetObject().SetActive(false);
    // This looks at the pointer's own flag, which an inactive parent would not clear, so the step
    // itself must have been ended.
    EXPECT_FALSE(Part("Game/ArrowTutorial/Open").IsActiveSelf());

    Press("Game/Start/Upgrade");
    Press("Game/Upgrades/Window/Close");
    EXPECT_TRUE(Shows("Game/Start")) << "a blocker has locked the screen";
    EXPECT_FALSE(UI().ArrowUpgradeTutorial().IsDone());
}

TEST_F(TutorialTest, PassesOverSkippedStepsAndFinishesAtOnceWhenNoneIsLeft)
{
    // With 0 coins the tutorial does not begin by itself, which allows its steps to be marked
    // before it is switched on by hand.
    BootWith(0, 1);
    UITutorialInteractive& tutorial = UI().ArrowUpgradeTutorial();
    for (const Ref<UITutorialInteractiveStep>& step : tutorial.Steps())
        step->IsSkipped = true;

    tutorial.GetObject().SetActive(true);
    EXPECT_TRUE(tutorial.IsDone());
    EXPECT_FALSE(tutorial.GetObject().IsActiveSelf());
    EXPECT_TRUE(UI().ControlEnabled());
    Press("Game/Start/Play");
    EXPECT_FALSE(Shows("Game/Start")) << "a blocker has locked the screen";
}

TEST_F(TutorialTest, BeginsAnewAfterTheSettingsAndEndsWithPlay)
{
    BootWith(20, 1);
    Press("Game/SettingsButton");
    Press("Settings/Window/Close");
    EXPECT_TRUE(Shows("Game/ArrowTutorial/Open"));

    Press("Game/Start/Play");
    EXPECT_FALSE(Shows("Game/Start"));
    EXPECT_FALSE(Shows("Game/ArrowTutorial"));
}

}  // namespace
}  // namespace game
