/*
 * Drives scroll views with simulated fingers and the wheel, and checks zoom, overshoot and the
 * position after reopening. A pinch scales the content by the ratio of the current finger distance
 * to the distance at its start. The tests therefore depend on the exact points at which BeginPinch
 * leaves its two fingers, and read the zoom from the content's local scale.
 */
#include "engine/platform/input.h"
#include "library/register.h"
#include "library/ui/zoomable_scroll_rect.h"
#include "support/engine_test.h"
#include "support/finger.h"

namespace library {
namespace {

using namespace engine;
using support::Finger;

class ScrollingTest : public support::EngineTest {
protected:
    ScrollingTest() : EngineTest(RegisterLibrary) {}

    /// A view of the whole screen onto a content of 4000 x 4000.
    void BuildView(std::string_view type, std::string_view others = {})
    {
        // The text in others goes directly behind the view's own component, so it has to start
        // with a comma.
        _view = Build(fmt::format(R"({{"components": {{"Canvas": {{}}}}, "children": {{"View": {{
            "components": {{"RectTransform": {{"_anchors": "Stretch"}}, "UIImage": {{}},
                           "{}": {{"_content": "./Content", "_isHorizontal": true}} {}}},
            "children": {{"Content": {{"components": {{"RectTransform": {{"_size": [4000, 4000]}}}}}}}}}}}}}})",
                                  type, others))
                    .GetComponentInChildren<ScrollView>();
        Step();
    }

    float Zoom() const { return _view->Content()->GetTransform().LocalScale().x; }

    /// Two drags, which end 200 pixels apart.
    void BeginPinch()
    {
        // A finger takes part only once it drags, so each one moves after it touches down. They
        // end at x = 400 and 600, with the middle at 500.
        _first.Down({500, 1000}).MoveTo({400, 1000});
        _second.Down({500, 1000}).MoveTo({600, 1000});
    }

    Ref<ScrollView> _view;
    Finger _first{*this, 0};
    Finger _second{*this, 1};
};

TEST_F(ScrollingTest, APinchZoomsAboutThePointBetweenTheFingers)
{
    BuildView("ZoomableScrollRect");
    BeginPinch();
    const Transform& content = _view->Content()->GetTransform();
    const Vector3 between = content.InverseTransformPoint({500, 1000, 0});
    // The content's origin now lies between the fingers, so scaling leaves that point in place.
    EXPECT_TRUE(support::Near(between, {}, 0.1f));
    // Moving the origin has not moved the content: a centered 4000 x 4000 still has its corner at
    // 540 - 2000 = -1460 and 960 - 2000 = -1040.
    EXPECT_TRUE(support::Near(_view->Content()->WorldCorners()[0], {-1460, -1040, 0}, 0.1f));

    _first.MoveTo({200, 1000});
    // The fingers are 400 pixels apart instead of 200. Their middle has moved to x = 400, but the
    // zoom still holds on to the first middle.
    EXPECT_NEAR(Zoom(), 2.0f, 0.001f);
    EXPECT_TRUE(support::Near(content.TransformPoint(between), {500, 1000, 0}, 0.1f));

    _second.Up();
    _first.MoveTo({100, 1000});
    EXPECT_NEAR(Zoom(), 2.0f, 0.001f);
}

TEST_F(ScrollingTest, LiftingOneOfThreeFingersCarriesThePinchOn)
{
    BuildView("ZoomableScrollRect");
    BeginPinch();
    Finger third(*this, 2);
    third.Down({900, 1000}).MoveTo({1000, 1000}).Up();
    EXPECT_NEAR(Zoom(), 2.0f, 0.001f);
    _first.MoveTo({300, 1000});
    // The pinch goes on from a zoom of 2 with the fingers 200 pixels apart. Now they are 300
    // apart, which gives 2 * 300 / 200 = 3.
    EXPECT_NEAR(Zoom(), 3.0f, 0.001f);
}

TEST_F(ScrollingTest, AViewDisabledInMidDragCanPinchAgain)
{
    BuildView("ZoomableScrollRect");
    _first.Down({500, 500}).MoveTo({600, 500});
    _view->SetEnabled(false);
    // The disabled view does not see this release. It must forget the finger when it is disabled,
    // or the pinch below would start with one too many.
    _first.Up();
    _view->SetEnabled(true);

    BeginPinch();
    _first.MoveTo({200, 1000});
    EXPECT_NEAR(Zoom(), 2.0f, 0.001f);

    // And in mid-pinch.
    _view->SetEnabled(false);
    _view->SetEnabled(true);
    // Both fingers are still down, but disabling has ended their pinch, so moving one changes
    // nothing.
    _first.MoveTo({100, 1000});
    EXPECT_NEAR(Zoom(), 2.0f, 0.001f);
}

TEST_F(ScrollingTest, TheWheelZoomsWithinTheLimits)
{
    BuildView("ZoomableScrollRect");
    // Each notch adds a tenth of the current zoom: 1 * 1.1 = 1.1, then 1.1 * 0.9 = 0.99. Twelve
    // notches down would give a negative zoom and stop at 0.1. The last turn would reach about 200
    // and stops at 100.
    for (const auto& [notches, zoom] : {std::pair(1.0f, 1.1f), {-1.0f, 0.99f}, {-12.0f, 0.1f}, {20000.0f, 100.0f}}) {
        Input::FeedWheel({0.0f, notches});
        Step();
        EXPECT_NEAR(Zoom(), zoom, 0.001f);
    }
}

TEST_F(ScrollingTest, OnlyTheClampedEdgesDoNotOvershoot)
{
    BuildView("ScrollView", R"(, "UIClampScrolling": {"_clamp": ["Top", "Right"]})");
    const auto pullPast = [&](Vector2 corner, Vector2 pull) {
        _view->SetNormalizedPosition(corner);
        _first.Down({540, 960}).MoveTo(Vector2(540, 960) + pull, 10);
        // Read while the finger still holds the content, as an overshoot may spring back after the
        // release.
        const Vector2 position = _view->NormalizedPosition();
        _first.Up();
        return position;
    };
    // Position {1, 1} is the top right corner, and pulling down and left drags the content past
    // both clamped edges.
    EXPECT_TRUE(support::Near(Vector3(pullPast({1, 1}, {-400, -400}), 0), {1, 1, 0}));
    const Vector2 free = pullPast({0, 0}, {400, 400});
    // The larger of the two values is tested, so both free edges must have overshot.
    EXPECT_LT(std::max(free.x, free.y), -0.01f);
}

TEST_F(ScrollingTest, AViewReopensWhereItFirstStood)
{
    BuildView("ScrollView", R"(, "ResetScrollRectOnEnable": {})");
    _first.Drag({540, 500}, {540, 1200});
    // The content can scroll 4000 - 1920 = 2080 pixels. A drag of 700 takes up to a third of that
    // from the 0.5 at the start.
    EXPECT_LT(_view->NormalizedPosition().y, 0.4f);
    _view->GetObject().SetActive(false);
    _view->GetObject().SetActive(true);
    EXPECT_NEAR(_view->NormalizedPosition().y, 0.5f, 0.001f);
}

}  // namespace
}  // namespace library
