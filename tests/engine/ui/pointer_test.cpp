/*
 * Sends fingers, a mouse and a wheel through the input system and checks which objects react and
 * how. The pointer is matched against the graphics under it, the topmost one that takes hits gets
 * the press, and buttons, toggles, scroll views and pages build on that. Finger steps frames as it
 * moves, so its calls are a script in time: order, step counts and holds decide whether a gesture
 * is a tap, a drag or a flick. Tests that feed Input directly must Step themselves before anything
 * is heard. Clicks are counted in the fixture, and most tests end by comparing that count or a
 * list of events.
 */
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/paged_view.h"
#include "engine/ui/pointers.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "ui_test.h"

namespace engine {
namespace {

using support::Finger;
using testing::ElementsAre;

// Writes each event into one string, so a test compares the order of calls as well as their
// number. Only the down carries the pointer's id. Because it also handles drags, a press on it can
// turn into a drag and then gives no click.
class Recorder final : public Component, public PressHandler, public DragHandler {
public:
    std::string Heard;

    void OnPointerDown(const PointerEvent& event) override { Heard += fmt::format("down{} ", event.PointerId); }
    void OnPointerUp(const PointerEvent&) override { Heard += "up "; }
    void OnPointerClick(const PointerEvent&) override { Heard += "click "; }
    void OnBeginDrag(const PointerEvent&) override { Heard += "begin "; }
    void OnDrag(const PointerEvent&) override { Heard += "drag "; }
    void OnEndDrag(const PointerEvent&) override { Heard += "end "; }
};

class PointerTest : public UITest {
protected:
    // Returns the same button so that the call can wrap an expression that builds or finds one.
    // The listener captures the fixture, whose counter it raises.
    Button& CountClicks(Button& button)
    {
        button.Clicked.Add(button, [this] { ++_clicks; });
        return button;
    }

    // Gives the name of the topmost graphic hit, or an empty string if the point hits nothing.
    std::string HitAt(Vector2 point) const
    {
        const Graphic* hit = Pointers::HitTest(point);
        return hit ? hit->Name() : "";
    }

    void ShowButton()
    {
        // The button covers 150 to 250 on both axes. The group around it lets tests lock it from
        // above, and the icon is the content that shifts while it is pressed.
        Show(R"({"Group": {"components": {"CanvasGroup": {}}, "children": {"Button": {
            "components": {"RectTransform": {"_size": [100, 100]}, "UIImage": {}, "Button": {"_content": "./Icon"}},
            "children": {"Icon": {"components": {"RectTransform": {"_size": [20, 20]}, "UIImage": {}}}}}}}})");
        _button = CountClicks(Get<Button>("Group/Button"));
    }

    /// 200 high, with 600 of content that begins with a button.
    ScrollView& ShowList(std::string_view edge)
    {
        // The content is itself the button, so a press on the list is at first a press on that
        // button. It hangs from the view's top at 300 down to -300, which leaves 400 to scroll.
        Show(R"({"View": {
            "components": {"RectTransform": {"_size": [200, 200]}, "UIImage": {"_color": "#00000000"}, "RectMask": {},
                           "ScrollView": {"_content": "./Content", "_edge": ")" +
             std::string(edge) + R"("}},
            "children": {"Content": {
                "components": {"RectTransform": {"_anchors": "StretchTop", "_pivot": "Top", "_size": [0, 600]},
                               "UIImage": {}, "Button": {}}}}}})");
        _button = CountClicks(Get<Button>("View/Content"));
        return Get<ScrollView>("View");
    }

    Ref<Button> _button;
    int _clicks = 0;
};

TEST_F(PointerTest, TheTopmostGraphicThatTakesHitsStopsThePointer)
{
    Show(R"({
        "Raised": {"components": {"RectTransform": {"_size": [20, 20]}, "UIImage": {"_color": "#00000000"},
                                  "Canvas": {"_overridesSorting": true, "_sortingOrder": 1}}},
        "Back": {"components": {"RectTransform": {"_size": [300, 300]}, "UIImage": {}}},
        "Mask": {"components": {"RectTransform": {"_size": [100, 100]}, "RectMask": {}, "CanvasGroup": {"_alpha": 0}},
                 "children": {"Masked": {"components": {"RectTransform": {"_size": [200, 200]}, "UIImage": {}}}}},
        "Caption": {"components": {"RectTransform": {"_anchors": "Stretch"}, "Label": {"_text": "over all"}}}})");
    // Neither a transparent colour nor a group alpha of 0 stops hits, and a label takes none even
    // when it lies on top. At 260 the mask, which ends at 250, cuts off its wider child, so the
    // image behind it is hit.
    EXPECT_EQ(HitAt({200, 200}), "Raised");
    EXPECT_EQ(HitAt({240, 200}), "Masked");
    EXPECT_EQ(HitAt({260, 200}), "Back");
    EXPECT_EQ(HitAt({10, 10}), "");

    // From here one layer after the other stops taking hits, and the next one below must answer.
    // The scale of zero at the end also covers a transform that can't be inverted.
    Get<Canvas>("Raised").SetEnabled(false);
    EXPECT_EQ(HitAt({200, 200}), "Masked");
    Get<CanvasGroup>("Mask").SetTakesHits(false);
    EXPECT_EQ(HitAt({200, 200}), "Back");
    ObjectAt("Back").GetTransform().SetLocalScale(Vectors::Zero);
    EXPECT_EQ(HitAt({200, 200}), "");
}

TEST_F(PointerTest, UpAndDragGoToTheObjectThatTookTheDown)
{
    Show(R"({"Pad": {"components": {"RectTransform": {"_size": [100, 100]}, "UIImage": {}}}})");
    std::string& heard = ObjectAt("Pad").AddComponent<Recorder>().Heard;

    // The move by 2 is too short to start a drag. The long one leaves the pad, which ends at 250,
    // yet the pad hears everything to the end: up comes before the end of the drag, and no click
    // follows.
    Finger(*this).Down({200, 200}).MoveTo({202, 200}).MoveTo({390, 390}, 2).Hold(0.1f).Up();
    EXPECT_EQ(std::exchange(heard, {}), "down0 begin drag drag up end ");

    // Press and release arrive before the same Step, and neither may be lost. The mouse has the id
    // -1, while the first finger has 0.
    Input::FeedMouseMove({200, 200});
    Input::FeedMouseButton(MouseButton::Left, true);
    Input::FeedMouseButton(MouseButton::Left, false);
    Step(4);
    EXPECT_EQ(std::exchange(heard, {}), "down-1 up click ");

    Finger(*this).Down({200, 200});
    // Losing the focus ends the press with an up, but it must not count as a click.
    Input::FeedFocusLost();
    Step(2);
    EXPECT_EQ(heard, "down0 up ");
}

TEST_F(PointerTest, AButtonLooksPressedAndClicksOnlyWhenLiftedOnIt)
{
    ShowButton();
    const auto& face = Get<UIImage>("Group/Button");
    // The pressed look must also appear and fade while the game is paused.
    Time::SetScale(0);

    Finger finger(*this);
    finger.Down({200, 200});
    EXPECT_LT(face.Tint().r, 1);
    EXPECT_LT(Get("Group/Button/Icon").AnchoredPosition().y, 0);
    // The finger moves 40 in each direction but is still on the button when lifted. A button
    // doesn't handle drags, so the distance alone doesn't cost the click.
    finger.MoveTo({240, 240}).Up();
    EXPECT_EQ(_clicks, 1);
    EXPECT_EQ(face.Tint(), Colors::White);
    EXPECT_EQ(Get("Group/Button/Icon").AnchoredPosition().y, 0);

    // The first gesture starts on the button and ends off it, the second the other way round;
    // neither clicks.
    finger.Drag({200, 200}, {300, 200});
    finger.Drag({300, 200}, {200, 200});
    EXPECT_EQ(_clicks, 1);
}

TEST_F(PointerTest, ALockedButtonLooksItAndIgnoresTapsAndSubmits)
{
    ShowButton();
    for (const bool byGroup : {false, true}) {
        // Each round locks the button in exactly one way: first by its own setting with the group
        // open, then by the group with the button's setting on.
        _button->SetInteractable(byGroup);
        Get<CanvasGroup>("Group").SetInteractable(!byGroup);
        Finger(*this).Tap(*_button);
        _button->Submit();
        EXPECT_EQ(_clicks, 0);
        EXPECT_LT(Get<UIImage>("Group/Button").Tint().r, 1);
    }
}

TEST_F(PointerTest, AListenerMayFailOrTakeItsButtonAway)
{
    ShowButton();
    // This listener runs after the counting one, so the click is counted before the button is
    // switched off and the error raised. The error has to be reported without breaking later
    // input.
    _button->Clicked.Add(*_button, [this] {
        _button->GetObject().SetActive(false);
        Fail("broken listener");
    });
    Finger(*this).Tap(*_button);
    ExpectError("broken listener");

    _button->GetObject().SetActive(true);
    // The button went inactive in the middle of a click, and must not come back looking pressed.
    EXPECT_FALSE(_button->IsPressed());
    Finger finger(*this);
    finger.Down({200, 200});
    // The button is destroyed while the finger still holds it, so the move and the release have no
    // target left and the count stays at 1.
    DestroyNow(_button->GetObject());
    finger.MoveTo({220, 220}).Up();
    EXPECT_EQ(_clicks, 1);
}

TEST_F(PointerTest, AWorldCanvasIsHitThroughTheCamera)
{
    Build(R"({"position": [0, 0, -10], "components": {"Camera": {}}})");
    auto& button = CountClicks(Build<Button>(R"({"position": [2, 1, 0], "rotation": [0, 30, 0], "scale": 0.01,
        "components": {"RectTransform": {"_size": [100, 100]}, "Canvas": {"_mode": "World"}, "UIImage": {}, "Button": {}}})"));
    // The middle of the screen looks at the world's origin. The button is one unit wide and sits
    // two to the right and one up, so this tap passes it by; the next one aims at where the camera
    // shows it.
    Finger(*this).Tap(Vector2(200, 200));
    EXPECT_EQ(_clicks, 0);
    Finger(*this).Tap(button);
    EXPECT_EQ(_clicks, 1);
}

TEST_F(PointerTest, AGroupKeepsExactlyOneToggleOn)
{
    Show(R"({"Tabs": {"components": {"RowLayout": {}, "ToggleGroup": {}}, "children": {
        "A": {"components": {"RectTransform": {"_size": [50, 50]}, "UIImage": {},
                             "Toggle": {"_isOn": true, "_group": "..", "_check": "./Check"}},
              "children": {"Check": {"components": {"UIImage": {}}}}}}}})");
    auto& a = Get<Toggle>("Tabs/A");
    // The copy comes from a toggle that is on, but the group allows one, so it ends up off. The
    // list of events below shows that the listeners hear nothing of this.
    auto& b = Instantiate(a, a.GetTransform().Parent());
    std::vector<std::string> heard;
    a.ValueChanged.Add(a, [&](bool on) { heard.push_back(fmt::format("a {}", on)); });
    b.ValueChanged.Add(b, [&](bool on) { heard.push_back(fmt::format("b {}", on)); });
    Step();

    // Tapping or setting the toggle that is already on neither turns it off nor raises an event.
    Finger(*this).Tap(a);
    a.SetOn(true);
    EXPECT_TRUE(a.IsOn() && !b.IsOn());
    Finger(*this).Tap(b);
    // The old toggle goes off before the new one reports that it is on.
    EXPECT_THAT(heard, ElementsAre("a false", "b true"));
    EXPECT_FALSE(Get<UIImage>("Tabs/A/Check").IsEnabled());
}

TEST_F(PointerTest, DraggingAListScrollsItInsteadOfClickingAndAFlickCoasts)
{
    ScrollView& view = ShowList("Elastic");
    EXPECT_FLOAT_EQ(view.NormalizedPosition().y, 1);

    // The content starts to follow from where the press became a drag.
    Finger(*this).Down({200, 140}).MoveTo({200, 150}).MoveTo({230, 250}, 5).Hold(1).Up();
    // The first move of 10 only turns the press into a drag; the 100 after it move the content
    // from -300 up to -200. The 30 sideways are ignored. Holding still before the release takes
    // away the speed, so nothing coasts during this second.
    Run(1);
    EXPECT_TRUE(Covers("View/Content", {100, -200, 300, 400}));
    EXPECT_EQ(_clicks, 0);
    EXPECT_FALSE(_button->IsPressed());

    // A flick of 160 in six steps can't reach the end by itself; the speed left at the release
    // carries the content the rest of the way.
    Finger(*this).Drag({200, 120}, {200, 280}, 6);
    EXPECT_GT(view.Velocity().y, 1000);
    Run(3);
    EXPECT_NEAR(view.NormalizedPosition().y, 0, 0.001f);

    // Once the list is at rest, a tap is a click again.
    Finger(*this).Tap(Vector2(200, 200));
    EXPECT_EQ(_clicks, 1);
}

TEST_F(PointerTest, APullPastTheEndResistsAndSpringsBackUnlessClamped)
{
    for (const std::string_view edge : {"Elastic", "Clamped"}) {
        const ScrollView& view = ShowList(edge);
        Finger finger(*this);
        // The list is at its top already, and the finger pulls it down by a further 100 after the
        // drag has begun. The elastic edge yields 40 of them, the clamped one none, and after the
        // release both rest where they started.
        finger.Down({200, 260}).MoveTo({200, 250}).MoveTo({200, 150}, 5);
        EXPECT_NEAR(view.Content()->AnchoredPosition().y, edge == "Elastic" ? -40 : 0, 0.1f);
        finger.Up();
        Run(2);
        EXPECT_TRUE(Covers("View/Content", {100, -300, 300, 300}));
    }
}

TEST_F(PointerTest, TheWheelAndCodeMoveAListAndItReportsOnlyMoves)
{
    ScrollView& view = ShowList("Elastic");
    std::vector<float> heard;
    view.ValueChanged.Add(view, [&](Vector2 position) { heard.push_back(position.y); });

    // Each move is reported once, with no repeats in the quiet frames after it. The wheel has a
    // quarter of the range left and stops exactly at the end, even though the edge is elastic.
    view.SetVerticalPosition(0.25f);
    Step(5);
    Input::FeedMouseMove({200, 200});
    Input::FeedWheel({0, -5});
    Step(5);
    EXPECT_THAT(heard, ElementsAre(0.25f, 0));
}

TEST_F(PointerTest, APagedViewRestsOnWholePagesAndLightsTheirDots)
{
    Show(R"({
        "View": {"components": {"RectTransform": {"_size": [300, 200]}, "UIImage": {},
                                "PagedView": {"_content": "./Pages", "_pagination": "../Dots"}},
                 "children": {"Pages": {"components": {"RectTransform": {}}, "children": {
                     "0": {"components": {"RectTransform": {}}}, "1": {"components": {"RectTransform": {}}},
                     "2": {"components": {"RectTransform": {}}}}}}},
        "Dots": {"children": {"0": {"components": {"Toggle": {}}}, "1": {"components": {"Toggle": {}}},
                              "2": {"components": {"Toggle": {}}}}}})");
    auto& view = Get<PagedView>("View");
    std::vector<int> heard;
    view.PageChanged.Add(view, [&](int page) { heard.push_back(page); });
    // Allows a second for the page to settle, then expects it to fill the view exactly and its dot
    // to be the only one lit.
    const auto expectPage = [&](int page) {
        Run(1);
        EXPECT_TRUE(Covers(fmt::format("View/Pages/{}", page), {50, 100, 350, 300}));
        for (int dot = 0; dot < 3; ++dot)
            EXPECT_EQ(Get<Toggle>(fmt::format("Dots/{}", dot)).IsOn(), dot == page);
    };

    // A slow drag of 100 on pages 300 wide is less than half, so the page returns and no change is
    // reported.
    Finger(*this).Down({300, 200}).MoveTo({200, 200}, 10).Hold(0.5f).Up();
    expectPage(0);
    // This drag is shorter, but it is quick and isn't held, so its speed turns the page.
    Finger(*this).Drag({300, 200}, {240, 200}, 4);
    expectPage(1);
    // Held still before the release, this drag turns the page by distance alone: about 220 of 300
    // is more than half.
    Finger(*this).Down({100, 200}).MoveTo({320, 200}, 10).Hold(0.5f).Up();
    expectPage(0);
    // Page 7 doesn't exist, so the view goes to the last page, and the event reports that page
    // rather than the number asked for.
    view.GoToPage(7);
    expectPage(2);
    EXPECT_THAT(heard, ElementsAre(1, 0, 2));
}

}  // namespace
}  // namespace engine
