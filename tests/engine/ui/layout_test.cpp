/*
 * Checks where rectangles end up on a 400 x 400 screen, first by anchors, margins and pivots
 * alone, then under a canvas scaler and layout groups. Expected rectangles are left, bottom, right
 * and top in screen coordinates. Anchored rectangles follow their parent within the call that
 * changes it, so those tests read back without a frame. Changes that concern a layout group, such
 * as new text, a removed child or a resized screen, take effect in a Step.
 */
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "ui_test.h"

namespace engine {
namespace {

using RectTransformTest = UITest;
using LayoutTest = UITest;

// Margins are left, bottom, right and top, so the panel covers {10, 20, 370, 360}. The badge hangs
// 5 inside its top right corner, and the inactive bar spans the left half of its lower edge.
constexpr std::string_view Panel = R"({"Panel": {
    "components": {"RectTransform": {"_anchors": "Stretch", "_margins": [10, 20, 30, 40]}},
    "children": {
        "Badge": {"components": {"RectTransform": {"_anchors": "TopRight", "_pivot": "TopRight", "_position": [-5, -5], "_size": [50, 20]}}},
        "Bar": {"active": false, "components": {"RectTransform": {"_anchors": [0, 0, 0.5, 0], "_pivot": [0, 0], "_size": [0, 8]}}}}}})";

TEST_F(RectTransformTest, FollowsItsParentAtOnceEvenWhileInactive)
{
    Show(Panel);
    EXPECT_TRUE(Covers("Panel", {10, 20, 370, 360}));
    EXPECT_TRUE(Covers("Panel/Badge", {315, 335, 365, 355}));

    // The panel's right edge moves to 400 - 190 = 210 and its top to 400. The badge's position is
    // that of its pivot, 5 in from that corner, and the bar gets half of the new width of 200.
    Get("Panel").SetOffsetMax({-190, 0});
    EXPECT_TRUE(support::Near(ObjectAt("Panel/Badge").GetTransform().Position(), {205, 395, 0}));
    EXPECT_TRUE(Covers("Panel/Bar", {10, 20, 110, 28}));

    // A NaN must not stick in the computed rectangle: the valid anchor after it has to give the
    // full width again.
    Get("Panel/Bar").SetAnchorMax({NaN, 0});
    Get("Panel/Bar").SetAnchorMax({1, 0});
    EXPECT_TRUE(Covers("Panel/Bar", {10, 20, 210, 28}));
}

TEST_F(RectTransformTest, KeepsAMoveOfItsTransformThroughResizingAndCopying)
{
    Show(Panel);
    // The move becomes an anchored position: the pivot at 100, 100 is -270, -260 from the panel's
    // corner. The resize shifts that corner from 370 to 380 horizontally and leaves it at 360
    // vertically, so the badge and its copy go 10 to the right.
    ObjectAt("Panel/Badge").GetTransform().SetPosition({100, 100, 0});
    Instantiate(ObjectAt("Panel/Badge"), &ObjectAt("Panel").GetTransform()).SetName("Copy");
    Get("Panel").SetOffsetMax({-20, -40});

    EXPECT_TRUE(Covers("Panel/Badge", {60, 80, 110, 100}));
    EXPECT_TRUE(Covers("Panel/Copy", {60, 80, 110, 100}));
}

TEST_F(RectTransformTest, ANewParentKeepsEitherTheWorldPoseOrTheAnchoredPosition)
{
    Show(Panel);
    ObjectAt("Panel/Badge").GetTransform().SetParent(&_canvas->GetTransform(), true);
    EXPECT_TRUE(Covers("Badge", {315, 335, 365, 355}));
    // The anchor is now the canvas corner at 400, 400, so the same place on screen is 365 - 400
    // and 355 - 400.
    EXPECT_EQ(Get("Badge").AnchoredPosition(), Vector2(-35, -45));

    ObjectAt("Badge").GetTransform().SetParent(&ObjectAt("Panel").GetTransform(), false);
    // Here the anchored position of -35, -45 stays and is measured from the panel's corner at 370,
    // 360, so the badge moves.
    EXPECT_TRUE(Covers("Panel/Badge", {285, 295, 335, 315}));
}

TEST_F(RectTransformTest, TheScalerResizesTheRootInsideTheCallAndAfterTheScreen)
{
    Show(Panel);
    auto& scaler = _canvas->AddComponent<CanvasScaler>();
    const auto& root = _canvas->RequireComponent<RectTransform>();
    // By default the width decides: 400 / 200 gives a scale of 2 and a root of 200 x 200, and the
    // panel's margins double on screen. With a match of 1 the height decides, 400 / 800 = 0.5, so
    // the root becomes 800 x 800.
    scaler.SetReferenceResolution({200, 800});
    EXPECT_EQ(root.Size(), Vector2(200, 200));
    EXPECT_TRUE(Covers("Panel", {20, 40, 340, 320}));
    scaler.SetMatch(1);
    EXPECT_EQ(root.Size(), Vector2(800, 800));

    // Unlike the setters, a new screen size reaches the root only with the next frame: 1600 / 800
    // = 2, hence 200 x 800.
    Screen::SetResolution(400, 1600);
    Step();
    EXPECT_EQ(root.Size(), Vector2(200, 800));
}

TEST_F(LayoutTest, GroupsPlaceTheirChildren)
{
    struct Case {
        const char* Group;
        Vector4 First;
        Vector4 Last;
    };
    // First, Middle and Last take part. With a spacing of 10 they need 40 + 50 + 40 + 20 = 150,
    // centred from 125 to 275. Controlled widths give First its preferred 100 and Middle, which
    // asks for none, 0; Last takes the remaining 300 through its flex. Two grid cells of 190 and a
    // gap of 20 fill the width exactly, so Last starts the second row.
    const Case cases[] = {
        {R"("RowLayout": {"_spacing": 10})", {125, 190, 165, 210}, {235, 180, 275, 220}},
        {R"("RowLayout": {"_spreads": true, "_alignment": "Bottom"})", {0, 0, 40, 20}, {360, 0, 400, 40}},
        {R"("RowLayout": {"_controlsWidth": true})", {0, 190, 100, 210}, {100, 180, 400, 220}},
        {R"("ColumnLayout": {"_alignment": "Top", "_padding": [1, 2, 3, 4], "_controlsWidth": true})",
         {1, 376, 397, 396},
         {1, 306, 397, 346}},
        {R"("GridLayout": {"_alignment": "TopLeft", "_cellSize": [190, 50], "_spacing": [20, 5]})",
         {0, 350, 190, 400},
         {0, 295, 190, 345}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Group);
        Show(R"({"Group": {"components": {"RectTransform": {"_anchors": "Stretch"}, )" + std::string(test.Group) + R"(},
            "children": {
                "First": {"components": {"RectTransform": {"_size": [40, 20]}, "LayoutItem": {"_preferredSize": [100, -1]}}},
                "Off": {"active": false, "components": {"RectTransform": {"_size": [99, 99]}}},
                "Ignored": {"components": {"RectTransform": {"_size": [2, 2]}, "LayoutItem": {"_isIgnored": true}}},
                "Middle": {"components": {"RectTransform": {"_size": [50, 30]}}},
                "Last": {"components": {"RectTransform": {"_size": [40, 40], "_pivot": "TopLeft"}, "LayoutItem": {"_flex": 1}}}}}})");
        EXPECT_TRUE(Covers("Group/First", test.First));
        EXPECT_TRUE(Covers("Group/Last", test.Last));
        // An ignored item keeps its own centred place, whatever the group does.
        EXPECT_TRUE(Covers("Group/Ignored", {199, 199, 201, 201}));
    }
}

TEST_F(LayoutTest, AFittedListFollowsItsTextAndChildrenAndOtherwiseRests)
{
    Show(R"({"List": {
        "components": {"RectTransform": {"_pivot": "Top", "_size": [100, 0]}, "ContentSizeFitter": {"_fitsHeight": true},
                       "ColumnLayout": {"_controlsWidth": true, "_controlsHeight": true}},
        "children": {
            "Text": {"components": {"Label": {"_text": "word", "_fontSize": 30, "_wraps": true}}},
            "Row": {"components": {"LayoutItem": {"_preferredSize": [0, 14]}}}}}})");
    // One line of text at size 30 is 36 high and the row 14, so the list is 50 high. It grows
    // downwards because its pivot is at the top.
    EXPECT_TRUE(Covers("List", {150, 150, 250, 200}));

    // Two words don't fit a width of 100, so the text takes two lines, 72 in all, and the row
    // starts at 200 - 72 = 128.
    Get<Label>("List/Text").SetText("word word");
    Step();
    EXPECT_TRUE(Covers("List/Row", {150, 114, 250, 128}));

    // A nudge is no reason for a layout, so it stays until there is one.
    ObjectAt("List/Row").GetTransform().SetPosition({0, 0, 0});
    // Setting the same text must not request a layout, or the nudged row would snap back within
    // these frames.
    Get<Label>("List/Text").SetText("word word");
    Step(3);
    EXPECT_TRUE(Covers("List/Row", {-50, -7, 50, 7}));

    Destroy(ObjectAt("List/Text"));
    // The removal takes a frame to happen and the list has to notice it, after which the row moves
    // up to the top.
    Step(2);
    EXPECT_TRUE(Covers("List/Row", {150, 186, 250, 200}));

    // A disabled group gives up control, so the size set next must survive a frame in which it
    // would have been overwritten.
    Get<LayoutGroup>("List").SetEnabled(false);
    Get("List/Row").SetSizeDelta({10, 10});
    Step();
    EXPECT_EQ(Get("List/Row").Size(), Vector2(10, 10));
}

}  // namespace
}  // namespace engine
