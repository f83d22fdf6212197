/*
 * Exercises the pieces that lie over the HUD or float in the world: an ad button, a paged
 * tutorial, a tap marker and a world-space popup. The first two are built from JSON by Place and
 * then reached by the name it gives them, while the marker belongs to the HUD itself. Touches come
 * from simulated fingers or Press, and results are read from visible texts, callbacks and flags.
 */
#include "engine/platform/device.h"
#include "engine/rendering/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/paged_view.h"
#include "engine/ui/toggle.h"
#include "game/ui/ui_ad_button.h"
#include "game/ui/ui_tutorial_popup.h"
#include "game/ui/ui_tutorial_tap_here.h"
#include "game/ui/ui_worldspace_popup.h"
#include "hud_test.h"
#include "library/camera/target_camera.h"

namespace game {
namespace {

using namespace engine;
using support::Finger;
using testing::ElementsAre;

class PopupsTest : public HUDTest {
protected:
    PopupsTest() { BootWith(0, 0); }

    /// On top of the HUD, as "Widget".
    template <class T>
    T& Place(std::string_view json)
    {
        // Paths in the tests such as "Widget/Next" rely on the name given here. The step gives the
        // new widget a frame before it is touched.
        T& widget = Build<T>(json, &UI().ScreenSpaceOverlayTransform());
        widget.GetObject().SetName("Widget");
        Step();
        return widget;
    }
};

TEST_F(PopupsTest, TheAdButtonFollowsTheServiceAndReportsEachShow)
{
    // Fixed before the button is built, so it starts out offline whatever the machine's own
    // connection is.
    Device::FixReachability(NetworkReachability::NotReachable);
    auto& ad = Place<UIAdButton>(R"({
        "components": {"RectTransform": {"_size": [300, 300]}, "UIImage": {}, "UIAdButton": {"_errorUI": "./Error", "_errorText": "./Error"}},
        "children": {"Error": {"components": {"Label": {}}}}})");
    std::string outcomes;
    ad.OnAdShown = [&] { outcomes += "shown "; };
    ad.OnAdError = [&] { outcomes += "error "; };
    Press("Widget");
    EXPECT_THAT(TextsOn("Widget"), ElementsAre("No internet"));
    ad.SetInteractable(false);
    EXPECT_FALSE(Shows("Widget/Error"));
    ad.SetInteractable(true);

    Device::FixReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Run(0.6f);
    EXPECT_FALSE(Shows("Widget/Error"));
    Finger(*this).Tap(ad);
    // The connection drops right after a successful show, with no Run in between, and this tap is
    // reported as an error. The first press, made when the button had been offline from the start,
    // showed the message but reported nothing, so outcomes holds just two entries.
    Device::FixReachability(NetworkReachability::NotReachable);
    Finger(*this).Tap(ad);
    EXPECT_EQ(outcomes, "shown error ");
    EXPECT_TRUE(Shows("Widget/Error"));
}

TEST_F(PopupsTest, ATutorialIsPagedByButtonSwipeAndDotAndRemembersItsClosing)
{
    // Page B is laid out inactive and there is a single Dot, yet a visible B and three dots are
    // expected: pages are switched on and the dots are multiplied to match them.
    auto& popup = Place<UITutorialPopup>(R"({
        "components": {"RectTransform": {"_anchors": "Stretch"}, "UIImage": {},
            "UITutorialPopup": {"_saveKey": "Read", "_scrollView": "./View", "_button": "./Next", "_buttonText": "./Next/Face/Caption"}},
        "children": {
            "View": {"components": {"RectTransform": {"_size": [800, 800]}, "UIImage": {},
                                    "PagedView": {"_content": "./Pages", "_pagination": "../Dots"}},
                     "children": {"Pages": {"components": {"RectTransform": {}}, "children": {"A": {}, "B": {"active": false}, "C": {}}}}},
            "Dots": {"components": {"RectTransform": {"_position": [0, -500], "_size": [300, 60]}, "RowLayout": {}},
                     "children": {"Dot": {"components": {"RectTransform": {"_size": [60, 60]}, "UIImage": {}, "Toggle": {}}}}},
            "Next": {"extends": "Prefabs/UI/button.json", "components": {"RectTransform": {"_position": [0, -700]}}}}})");
    const auto& view = Part<PagedView>("Widget/View");
    const auto dots = popup.GetComponentsInChildren<Toggle>();
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_TRUE(Shows("Widget/View/Pages/B"));
    EXPECT_FALSE(UI().ControlEnabled());

    Press("Widget/Next");
    EXPECT_EQ(view.CurrentPage(), 0) << "The button starts locked";
    // Of this tap and the press after it just one turns a page, as page 1 rather than 2 shows.
    Finger(*this).Tap(Part("Widget/Next"));
    Press("Widget/Next");
    EXPECT_EQ(view.CurrentPage(), 1);

    const Vector2 middle = support::ScreenPointOf(view.GetObject());
    Finger(*this).Drag(middle, {middle.x * 0.3f, middle.y});
    EXPECT_THAT(TextsOn("Widget/Next"), ElementsAre("Close"));
    Press(dots[0]->GetObject());
    EXPECT_THAT(TextsOn("Widget/Next"), ElementsAre("Next"));
    // Reaching the last page, by swipe or by dot, changes the caption but doesn't finish the
    // popup; that takes a press of the button there.
    Press(dots[2]->GetObject());
    EXPECT_FALSE(popup.IsDone());

    Press("Widget/Next");
    EXPECT_TRUE(popup.IsDone());
    EXPECT_FALSE(Shows("Widget"));
    EXPECT_TRUE(UI().ControlEnabled());
}

TEST_F(PopupsTest, TheMarkerStandsOnTheNewestTargetThatIsLeft)
{
    UITutorialTapHere& marker = UI().TapHereTutorial();
    Transform& play = Part("Game/Start/Play").GetTransform();
    Transform& settings = Part("Game/SettingsButton").GetTransform();
    marker.Show(true);
    EXPECT_FALSE(Shows("TapHere"));

    marker.RegisterTarget(play);
    const Vector3 playPosition = play.Position();
    EXPECT_TRUE(support::Near(marker.GetTransform().Position(), playPosition));
    // Play is already registered, so registering it again neither makes it the newest nor adds a
    // second entry: settings is the target, and one removal of each hides the marker.
    marker.RegisterTarget(settings);
    marker.RegisterTarget(play);
    Step();
    EXPECT_TRUE(Shows("TapHere"));
    EXPECT_TRUE(support::Near(marker.GetTransform().Position(), settings.Position()));

    marker.UnregisterTarget(settings);
    EXPECT_TRUE(support::Near(marker.GetTransform().Position(), play.Position()));
    marker.UnregisterTarget(play);
    EXPECT_FALSE(Shows("TapHere"));
    EXPECT_FALSE(marker.CurrentTarget());
}

TEST_F(PopupsTest, AWorldPopupShowsAndTakesTouchesOnlyWhileSwitchedOn)
{
    auto& popup =
        Build<UIWorldspacePopup>(R"({"components": {"Canvas": {"_mode": "World"}, "UIWorldspacePopup": {}}})");
    EXPECT_FALSE(popup.IsEnabled());
    EXPECT_EQ(popup.RequireComponent<Canvas>().GetCamera(), &library::TargetCamera::Instance().UICamera());

    const auto& group = popup.RequireComponent<CanvasGroup>();
    // On, off and on again: alpha and hits change together and at once, with no step in between.
    for (const bool isOn : {true, false, true}) {
        popup.SetEnabled(isOn);
        EXPECT_EQ(group.Alpha(), isOn ? 1.0f : 0.0f);
        EXPECT_EQ(group.TakesHits(), isOn);
    }
}

}  // namespace
}  // namespace game
