/*
 * Lays out elements on screens of several shapes and compares their corners with the expected
 * margins at the bottom and top, then checks that placements without effect are only warned about.
 * For each shape the resolution and safe area are set before the tree is built, and the corners
 * are read without a step, so the layout has to be right as soon as the build returns.
 */
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "library/register.h"
#include "support/engine_test.h"

namespace library {
namespace {

using namespace engine;
using support::Near;

class ScreenFittingTest : public support::EngineTest {
protected:
    ScreenFittingTest() : EngineTest(RegisterLibrary) {}
};

TEST_F(ScreenFittingTest, ElementsLeaveTheUnsafeBandsAndABackdropStillCoversTheScreen)
{
    // All in screen pixels.
    const struct {
        Vector2 Screen;
        Vector2 Insets;  // bottom, top
        float Scale;
        // Tall screens widen small insets: at 2340 and 1170 high, an inset of 0 or 0.5 becomes 80,
        // while 100 is kept. The other shapes take the insets as they are, such as the 30 at 1440
        // x 960.
        Vector2 Margins;
    } cases[] = {
        {{1080, 1920}, {0, 0}, 1, {0, 0}},     {{1080, 1930}, {0, 0}, 1930 / 1920.0f, {0, 0}},
        {{1080, 2340}, {0, 0}, 1, {80, 80}},   {{540, 1170}, {0.5f, 100}, 0.5f, {80, 100}},
        {{1440, 960}, {30, 0}, 0.5f, {30, 0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Screen.y);
        Screen::SetResolution(static_cast<int>(test.Screen.x), static_cast<int>(test.Screen.y));
        // The 20 pixels at each side are there to be ignored: the corners below still reach from x
        // = 0 to the full width.
        Screen::SetSafeArea(Rect::FromCorners({20, test.Insets.x}, test.Screen - Vector2(20, test.Insets.y)));
        const Transform& root = Build(R"({"components": {"UICanvasScalerFix": {}}, "children": {
            "Safe": {"components": {"RectTransform": {"_anchors": "Stretch"}, "UIScreenSafeLayout": {}},
                     "children": {"Backdrop": {"components": {"RectTransform": {"_anchors": "TopLeft"}, "ExpandFullscreen": {}}}}},
            "Top": {"components": {"RectTransform": {"_anchors": "TopLeft"}, "UIScreenSafeLayout": {}}},
            "Bottom": {"components": {"RectTransform": {"_anchors": "BottomLeft"}, "UIScreenSafeLayout": {}}}}})")
                                    .GetTransform();
        const auto corners = [&](std::string_view path) {
            return root.Find(path)->GetObject().RequireComponent<RectTransform>().WorldCorners();
        };

        // For the fourth case this is 1170 - 100 = 1070.
        const float top = test.Screen.y - test.Margins.y;
        EXPECT_NEAR(root.LocalScale().x, test.Scale, 1e-5f);
        // Corner 0 is the bottom left and corner 2 the top right.
        EXPECT_TRUE(Near(corners("Safe")[0], {0, test.Margins.x, 0}, 0.01f));
        EXPECT_TRUE(Near(corners("Safe")[2], {test.Screen.x, top, 0}, 0.01f));
        EXPECT_TRUE(Near(corners("Top")[0], {0, top, 0}, 0.01f));
        EXPECT_TRUE(Near(corners("Bottom")[0], {0, test.Margins.x, 0}, 0.01f));
        // The backdrop is a child of the shrunken "Safe" and anchored to its top left, yet it has
        // to reach the corners of the whole screen.
        EXPECT_TRUE(Near(corners("Safe/Backdrop")[0], {0, 0, 0}, 0.01f));
        EXPECT_TRUE(Near(corners("Safe/Backdrop")[2], {test.Screen, 0}, 0.01f));
    }
}

TEST_F(ScreenFittingTest, APointlessPlacementIsWarnedOfAndLeftAlone)
{
    Screen::SetResolution(1080, 2340);
    const SceneObject& root =
        Build(R"({"components": {"CanvasScaler": {"_matchMode": "Expand"}, "UICanvasScalerFix": {}},
        "children": {"Middle": {"components": {"RectTransform": {"_anchors": [0.5, 0.505]}, "UIScreenSafeLayout": {}}}}})");

    EXPECT_EQ(CountLogged("CanvasScaler doesn't need to have component \"UICanvasScalerFix\", remove it."), 1);
    EXPECT_EQ(CountLogged("This element is centered, UIScreenSafeLayout component is useless"), 1);
    // The screen has the height at which the table above moves edge elements by 80 pixels, but
    // this one stays put.
    EXPECT_EQ(root.GetTransform().Child(0).GetObject().RequireComponent<RectTransform>().AnchoredPosition().y, 0);
}

}  // namespace
}  // namespace library
