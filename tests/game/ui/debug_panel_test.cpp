/*
 * Opens the debug panel by a touch with four fingers and tries its commands on the running HUD, in
 * debug and release builds. The kind of build is fixed before the boot, and each command is
 * checked by its effect outside the panel: on tweens, the camera and fog, or the preferences.
 */
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/platform/preferences.h"
#include "engine/rendering/graphics.h"
#include "hud_test.h"
#include "library/camera/target_camera.h"
#include "support/pictures.h"

namespace game {
namespace {

using namespace engine;

class DebugPanelTest : public HUDTest {
protected:
    void BootAndTouchWithFourFingers(bool isDebugBuild)
    {
        Application::FixDebugBuild(isDebugBuild);
        BootWith(0, 0);
        // All four fingers must be down together, so they are lifted in a second loop.
        for (int number = 0; number < 4; ++number)
            support::Finger(*this, number).Down({20, 900});
        for (int number = 0; number < 4; ++number)
            Input::FeedTouchUp(number, {20, 900});
        Step(2);
    }
};

TEST_F(DebugPanelTest, AReleaseBuildHasNeitherPanelNorCounter)
{
    BootAndTouchWithFourFingers(false);
    // The panel is missing altogether, so it is looked up with Find, as Part fails on an unknown
    // path. The counter exists but is inactive.
    EXPECT_FALSE(UI().ScreenSpaceOverlayTransform().Find("Debug"));
    EXPECT_FALSE(Shows("FrameRate"));
}

TEST_F(DebugPanelTest, FourFingersShowTheCommands)
{
    support::Pictures pictures{{360, 640}};
    BootAndTouchWithFourFingers(true);
    EXPECT_THAT(TextsOn("Debug"), testing::ElementsAre("Debug", "Kill All Tweens", "Toggle Map", "Delete Save"));
    EXPECT_EQ(TextOf("FrameRate"), "FPS: 60");
    const Color panel = pictures.Take().ColorAt(0.21f, 0.5f);
    EXPECT_GT(std::min(panel.r, panel.g), 0.8f);

    // It would last 100 s, far beyond the 1.6 s that Press runs, so only the button can have ended
    // it.
    const Tween tween = Tweens::MakeSequence(UI()).AppendInterval(100.0f);
    Press("Debug/Panel/KillAllTweens Button");
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(DebugPanelTest, TheSecondToggleOfTheMapReturnsToTheNormalView)
{
    BootAndTouchWithFourFingers(true);
    auto& rig = library::TargetCamera::Instance();
    rig.SetTargetPosition({3, 0, -7});
    const float distance = rig.Distance();

    // The second stay of 0.1 s toggles back soon after the first tap, and the view must still
    // return to its old place. A plain Tap is used because Press would wait 1.6 s.
    for (const float stay : {1.0f, 0.1f}) {
        support::Finger(*this).Tap(Part("Debug/Panel/ToggleMap Button"));
        Run(stay);
        EXPECT_GT(rig.Distance(), distance);
        EXPECT_FALSE(Graphics::Environment().Fog);

        Press("Debug/Panel/ToggleMap Button");
        EXPECT_TRUE(support::Near(rig.TargetPosition(), {3, 0, -7}));
        EXPECT_NEAR(rig.Distance(), distance, 0.01f);
        EXPECT_TRUE(Graphics::Environment().Fog);
    }
}

TEST_F(DebugPanelTest, ADeletedSaveIsNotWrittenBackOnTheWayOut)
{
    BootAndTouchWithFourFingers(true);
    // A foreign entry shows that the whole store is cleared and not just the save.
    Preferences::SetInt("Other", 1);
    support::Finger(*this).Tap(Part("Debug/Panel/DeleteSave Button"));
    EXPECT_TRUE(Application::RequestedExitCode());
    Restart();
    EXPECT_FALSE(Preferences::Has("Game.Data"));
    EXPECT_FALSE(Preferences::Has("Other"));
}

}  // namespace
}  // namespace game
