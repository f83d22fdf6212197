/*
 * Puts small widgets on a shared canvas one at a time and checks what they do over time, on touch
 * and on being enabled. Frame lengths are chosen so that the expected values fall between or
 * exactly on the widgets' intervals. Several tests switch an object or component off and on again,
 * since that is where these widgets start, restart or drop their work.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "library/register.h"
#include "library/ui/number_transition.h"
#include "library/ui/ui_layout_updater.h"
#include "library/ui/ui_toggle.h"
#include "support/engine_test.h"
#include "support/finger.h"
#include "support/pictures.h"

namespace library {
namespace {

using namespace engine;
using support::Finger;

class SmallWidgetsTest : public support::EngineTest {
protected:
    SmallWidgetsTest() : EngineTest(RegisterLibrary) {}

    SceneObject& Place(std::string_view json) { return Build(json, _canvas.Get()); }

    // The order of 7 is what the toggle's veil is compared with.
    Ref<Transform> _canvas = Build(R"({"components": {"Canvas": {"_sortingOrder": 7}}})").GetTransform();
};

TEST_F(SmallWidgetsTest, AHeldButtonRepeatsAfterADelayUntilItIsLetGo)
{
    for (const std::string type : {"HoldButton", "RepeatButton"}) {
        SCOPED_TRACE(type);
        SceneObject& object =
            Place(R"({"components": {"RectTransform": {"_size": [200, 200]}, "UIImage": {}, ")" + type + R"(": {}}})");
        int clicks = 0;
        object.RequireComponent<Button>().Clicked.Add(object, [&clicks] { ++clicks; });
        Step();

        Finger finger(*this);
        // The first click comes between 0.55 and 0.65 seconds after the touch.
        finger.Down({540, 960}).Hold(0.55f);
        EXPECT_EQ(clicks, 0);
        // Moving off the button does not end the hold, as the clicks that follow show.
        finger.Hold(0.1f).MoveTo({100, 100});
        EXPECT_EQ(clicks, 1);
        Step(2, 0.3f);
        // Two frames of 0.3 seconds bring one click each.
        EXPECT_EQ(clicks, 3);
        finger.Up();
        Run(1.0f);
        // Letting go adds no click of its own after a hold that has repeated.
        EXPECT_EQ(clicks, 3);

        finger.Down({540, 960});
        // Switching the object off drops the hold, and the finger that is still down does not
        // start a new one.
        object.SetActive(false);
        object.SetActive(true);
        finger.Hold(1.0f);
        EXPECT_EQ(clicks, 3);
        finger.Up();
        // Clears the middle of the screen, so that the next type's button is the only one under
        // the finger.
        DestroyNow(object);
    }
}

TEST_F(SmallWidgetsTest, AToggleIsMirroredAndVeiledWhileLocked)
{
    SceneObject& object = Place(R"({
        "components": {"RectTransform": {"_size": [200, 200]}, "UIImage": {}, "Toggle": {"_isOn": true},
            "UIToggle": {"_onObjects": ["./On"], "_offObjects": ["./Off"], "_fadeDisabledCanvas": "./Veil",
                "_useEvents": true, "_useOnEnableEvents": true,
                "_onEnableToggleOn": [{"target": "./Opened", "method": "SetActive", "argument": true}],
                "_onToggleOn": [{"target": "./Switched", "method": "SetActive", "argument": true}]}},
        "children": {"On": {}, "Off": {}, "Opened": {"active": false}, "Switched": {"active": false},
                     "Veil": {"components": {"Canvas": {}}}}})");
    const auto active = [&] {
        // Lists the active children in the order of the JSON, each name followed by a space.
        std::string names;
        for (const Transform* child : object.GetTransform().Children())
            names += child->GetObject().IsActiveSelf() ? child->GetObject().Name() + " " : "";
        return names;
    };
    Step();
    // The first enabling calls only the _onEnableToggleOn list. "Switched" waits for a real change
    // to on.
    EXPECT_EQ(active(), "On Opened ");
    Finger(*this).Tap(object);
    // No calls are wired for switching off, so "Opened" stays as it was and only the mirrored
    // objects swap.
    EXPECT_EQ(active(), "Off Opened ");
    Finger(*this).Tap(object);
    EXPECT_EQ(active(), "On Opened Switched ");

    object.RequireComponent<UIToggle>().SetInteractable(false);
    Finger(*this).Tap(object);
    // The tap no longer switches the toggle: "On" stays, and the veil is all that is added.
    EXPECT_EQ(active(), "On Opened Switched Veil ");
    // The veil is sorted one above the canvas around it: 7 + 1 = 8.
    EXPECT_EQ(object.GetComponentInChildren<Canvas>()->SortingOrder(), 8);
}

TEST_F(SmallWidgetsTest, ANumberCountsOnFromWhatItShows)
{
    SceneObject& object = Place(R"({"components": {"Label": {"_text": "1,000"}, "NumberTransition": {}}})");
    auto& number = object.RequireComponent<NumberTransition>();
    const auto& label = object.RequireComponent<Label>();
    number.Change(3000.0f);
    Step(2, 0.25f);
    // A change takes one second: after half of it, the number is halfway from 1,000 to 3,000.
    EXPECT_EQ(label.Text(), "2,000");
    number.Change(0.0f);
    Step(1, 0.25f);
    // The new change starts at the 2,000 on display, not at the 3,000 it was heading for. A
    // quarter of the way to 0 is 1,500.
    EXPECT_EQ(label.Text(), "1,500");
    Run(1.0f);
    EXPECT_EQ(label.Text(), "0");

    object.RequireComponent<Label>().SetText("12 coins");
    object.SetActive(false);
    object.SetActive(true);
    number.Change(100.0f);
    // Text that is not a number counts as 0. The label shows this start value at once, before a
    // frame has passed.
    EXPECT_EQ(label.Text(), "0");
}

TEST_F(SmallWidgetsTest, ALayoutRunsForTwoFramesAfterEachEnabling)
{
    for (const bool isAutomatic : {true, false}) {
        SceneObject& object = Place(fmt::format(
            R"({{"components": {{"RowLayout": {{}}, "UILayoutUpdater": {{"_updateOnceWhenActivated": {}}}}}}})",
            isAutomatic));
        auto& updater = object.RequireComponent<UILayoutUpdater>();
        const auto& layout = object.RequireComponent<LayoutGroup>();
        Step(3);
        // Without the automatic start, nothing has run yet, so the layout is still on.
        EXPECT_EQ(layout.IsEnabled(), !isAutomatic);

        updater.SetEnabled(false);
        // Enabling by hand starts a run in both modes. The layout is on after the first frame and
        // off after the second.
        updater.SetEnabled(true);
        Step();
        EXPECT_TRUE(layout.IsEnabled());
        Step();
        EXPECT_FALSE(layout.IsEnabled());
        // The updater that is not automatic also switches itself off after its run, so it can be
        // enabled again for the next one.
        EXPECT_EQ(updater.IsEnabled(), isAutomatic);
    }
}

TEST_F(SmallWidgetsTest, ATriggerMakesItsWiredCalls)
{
    const Transform& root =
        Place(R"({"children": {"Follower": {"active": false}, "Leader": {"components": {"UIEventTrigger": {
        "_onEnable": [{"target": "../Follower", "method": "SetActive", "argument": true}],
        "_onDisable": [{"target": "../Follower", "method": "SetActive", "argument": false}]}}}}})")
            .GetTransform();
    // Read without a step: the calls were made during the build, when the leader was enabled.
    EXPECT_TRUE(root.Child(0).GetObject().IsActiveSelf());
    root.Child(1).GetObject().SetActive(false);
    EXPECT_FALSE(root.Child(0).GetObject().IsActiveSelf());
}

TEST_F(SmallWidgetsTest, AMaskCutsTheMeshesThatJoinItToItsRectangle)
{
    support::Pictures pictures;
    Build(R"({"position": [0, 0, -6], "components": {"Camera": {}}})");
    SceneObject& mask = Build(R"({"components": {"Canvas": {"_mode": "World"}, "RectTransform": {"_size": [1, 1]},
        "UIMask3D": {"_maskShader": "shaders/stencil_mask.glsl", "_maskedShader": "shaders/toon_masked.glsl", "_stencilId": 3}}})");
    Step();
    // Taken with the mask in place but before the mesh, so a later difference can come only from
    // the mesh.
    const Color background = pictures.Take().ColorAt(0.5f, 0.5f);

    // The mesh joins after the mask has already run for a frame, so the mask has to take in
    // children that arrive late.
    Build(
        R"({"position": [0, -2, 1], "scale": [4, 4, 1], "components": {"MeshRenderer": {"_mesh": "models/cubes/cube.glb#Body"}}})",
        &mask.GetTransform());
    Step();
    const auto picture = pictures.Take();
    // The mask reaches 0.5 to each side of its center. This point lies inside it, and the one at x
    // = 1 lies half a unit beyond its edge.
    EXPECT_FALSE(support::Near(picture.ColorAt({0, -0.25f, 0}), background, 0.05f));
    EXPECT_TRUE(support::Near(picture.ColorAt({1, -0.25f, 0}), background, 0.02f));
}

}  // namespace
}  // namespace library
