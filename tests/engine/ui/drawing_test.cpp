/*
 * Renders canvases, labels and world text into a 400 x 400 picture and checks its pixels, so
 * layout, batching, masking and text drawing are tested together. A test builds or changes
 * objects, calls Draw to step one frame and take the picture, then asks Shows about single points
 * or Find about the extent of a colour. Both read the picture kept from the last Draw, so a change
 * isn't visible to them until Draw runs again. Pixel rows count upwards from the bottom, like
 * canvas coordinates.
 */
#include "engine/rendering/graphics.h"
#include "engine/rendering/sprite.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "support/pictures.h"
#include "ui_test.h"

namespace engine {
namespace {

using support::Near;

/// Draws over black, with a camera ten units in front of the origin.
class DrawingTest : public UITest {
protected:
    DrawingTest() { Build(R"({"position": [0, 0, -10], "components": {"Camera": {}}})"); }

    void Draw()
    {
        Step();
        _picture = _pictures.Take();
    }

    /// Replaces the canvas by one with a single element of 200 x 200 in its middle, and draws.
    void DrawElement(std::string_view components)
    {
        // Destroyed at once rather than with Destroy, because Draw steps a single frame and the
        // old canvas must not appear in it.
        if (_canvas)
            DestroyNow(*_canvas);
        // The argument is pasted behind the RectTransform entry, so it must be one or more members
        // of a JSON object without the surrounding braces.
        Show(R"({"Element": {"components": {"RectTransform": {"_size": [200, 200]}, )" + std::string(components) +
             "}}}");
        Draw();
    }

    // Allows a small difference per channel, so blended colours can be checked; Find matches
    // exactly and skips them.
    testing::AssertionResult Shows(int x, int y, Color color) const
    {
        return Near(_picture.At(x, y).ToColor(), color, 0.02f) << " at " << x << ", " << y;
    }

    // Starts inside out, so the first matching pixel sets both corners. If none matches, Pixels is
    // 0 and the corners stay infinite.
    struct Patch {
        int Pixels = 0;
        Vector2 Min{Infinity};
        Vector2 Max{-Infinity};
    };

    /// All pixels of that colour.
    Patch Find(Color color) const
    {
        Patch patch;
        for (int y = 0; y < _picture.Height(); ++y) {
            for (int x = 0; x < _picture.Width(); ++x) {
                if (_picture.At(x, y) == Pixel::From(color))
                    patch = {patch.Pixels + 1, glm::min(patch.Min, Vector2(x, y)), glm::max(patch.Max, Vector2(x, y))};
            }
        }
        return patch;
    }

    support::Pictures _pictures{{400, 400}};
    Bitmap _picture;
};

TEST_F(DrawingTest, AFillCoversItsShareFromItsSide)
{
    // The element spans 100 to 300 on both axes. Angles start at the top and count clockwise: at
    // 0.875 clockwise the missing eighth lies just left of the top, where {180, 280} is. A start
    // of 90 is the right-hand side, from which an eighth counter-clockwise reaches up to the
    // diagonal. With the centre in the bottom left corner and a sweep of 90, half the fill is the
    // triangle above the diagonal.
    const struct {
        const char* Fields;
        float Share;
        Vector2Int Filled;
        Vector2Int Empty;
    } cases[] = {
        {R"("_fill": "FromLeft", "_fillAmount": 0.25)", 0.25f, {120, 200}, {280, 200}},
        {R"("_fill": "FromRight", "_fillAmount": 0.25)", 0.25f, {280, 200}, {120, 200}},
        {R"("_fill": "FromBottom", "_fillAmount": 0.75)", 0.75f, {200, 120}, {200, 280}},
        {R"("_fill": "FromTop", "_fillAmount": 0.75)", 0.75f, {200, 280}, {200, 120}},
        {R"("_fill": "Clockwise", "_fillAmount": 0.5)", 0.5f, {250, 200}, {150, 200}},
        {R"("_fill": "Clockwise", "_fillAmount": 0.875)", 0.875f, {120, 220}, {180, 280}},
        {R"("_fill": "Clockwise", "_fillAmount": 1)", 1.0f, {198, 280}, {0, 0}},
        {R"("_fill": "CounterClockwise", "_fillAmount": 0.125, "_fillStart": 90)", 0.125f, {280, 220}, {220, 280}},
        {R"("_fill": "Clockwise", "_fillAmount": 0.5, "_fillSweep": 90, "_fillCenter": [0, 0])",
         0.5f,
         {120, 280},
         {280, 120}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Fields);
        DrawElement(fmt::format(R"("UIImage": {{{}}})", test.Fields));
        // The tolerance of 300 pixels makes room for slanted edges, whose blended pixels Find
        // doesn't count.
        EXPECT_NEAR(Find(Colors::White).Pixels, test.Share * 40000, 300);
        EXPECT_TRUE(Shows(test.Filled.x, test.Filled.y, Colors::White));
        EXPECT_TRUE(Shows(test.Empty.x, test.Empty.y, Colors::Black));
    }
}

TEST_F(DrawingTest, ASlicedSpriteKeepsItsBorders)
{
    WriteAsset("frame.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" data-border="8 16 8 8">
        <rect width="40" height="40" fill="#ff0000"/><rect x="4" y="4" width="32" height="24" fill="#0000ff"/></svg>)");
    DrawElement(R"("UIImage": {"_sprite": "frame.svg"})");

    // The blue area lies 4 in from the left, right and top of the sprite and 12 from the bottom,
    // all within the borders. Kept at their own size these give 100 + 4, 100 + 12 and 300 - 4,
    // where the last blue pixel is 295. Plain stretching to 200 would make the margins five times
    // as wide.
    const Patch inside = Find(Colors::Blue);
    EXPECT_EQ(inside.Min, Vector2(104, 112));
    EXPECT_EQ(inside.Max, Vector2(295, 295));
}

TEST_F(DrawingTest, GroupsMasksAndSortingShowAndChangesReachTheNextPicture)
{
    Show(R"({
        "Raised": {"components": {"RectTransform": {"_size": [20, 20]}, "UIImage": {"_color": "#ff0000"},
                                  "Canvas": {"_overridesSorting": true, "_sortingOrder": 1}}},
        "Mask": {"components": {"RectTransform": {"_size": [100, 100]}, "RectMask": {}, "CanvasGroup": {"_alpha": 0.5}},
                 "children": {"Masked": {"rotation": [0, 0, 30], "components": {
                     "RectTransform": {"_size": [300, 300]}, "UIImage": {}, "CanvasGroup": {"_alpha": 0.5}}}}}})");
    Draw();
    EXPECT_TRUE(Shows(200, 200, Colors::Red));
    // This point is near a corner of the mask, away from the raised square. The alphas of nested
    // groups multiply: white at 0.5 * 0.5 over black is 0.25.
    EXPECT_TRUE(Shows(248, 152, {0.25f, 0.25f, 0.25f}));
    // The rotated child is larger than the mask on all sides, so the area that isn't black is
    // exactly the 100 x 100 of the mask.
    EXPECT_EQ(Find(Colors::Black).Pixels, 400 * 400 - 100 * 100);

    // Each change hits a different kind of state: group alpha, a disabled group that no longer
    // counts, sorting and scale. The red square must now lie under the mask's child, or it would
    // leave a hole in the 200 x 200 of white.
    Get<CanvasGroup>("Mask").SetAlpha(1);
    Get<CanvasGroup>("Mask/Masked").SetEnabled(false);
    Get<Canvas>("Raised").SetSortingOrder(-1);
    ObjectAt("Mask").GetTransform().SetLocalScale(Vector3(2));
    Draw();
    EXPECT_EQ(Find(Colors::White).Pixels, 200 * 200);

    ObjectAt("Mask").SetActive(false);
    Draw();
    EXPECT_EQ(Find(Colors::White).Pixels, 0);
}

TEST_F(DrawingTest, TextIsCentredSharpOutlinedAndShadowed)
{
    DrawElement(R"("Label": {"_text": "H", "_fontSize": 300, "_outline": {"Width": 0.05, "Color": "#ff0000"},
                             "_shadow": {"Offset": [0, -0.1], "Color": "#0000ff"}})");
    const Patch letter = Find(Colors::White);
    const Patch outline = Find(Colors::Red);
    EXPECT_TRUE(Near({(letter.Min + letter.Max) * 0.5f, 0}, {200, 200, 0}, 4));
    // Outline and shadow are given as fractions of the font size: 0.05 * 300 = 15 and 0.1 * 300 =
    // 30. The shadow is measured from the outline's lower edge because the outline casts it too.
    EXPECT_NEAR(outline.Max.y - letter.Max.y, 15, 1.5f);
    EXPECT_NEAR(outline.Min.y - Find(Colors::Blue).Min.y, 30, 1.5f);

    // The crossbar's row has four edges, each about a pixel wide.
    int blended = 0;
    // White, red, blue and black have only 0 or 255 in red and green, so any other value is a
    // blend. Eight allows two such pixels per edge.
    for (int x = 0; x < 400; ++x)
        blended += _picture.At(x, 200).r % 255 != 0 || _picture.At(x, 200).g % 255 != 0;
    EXPECT_LE(blended, 8);
}

TEST_F(DrawingTest, OverlappingStrokesLeaveNoSeams)
{
    DrawElement(R"("Label": {"_text": "Y", "_typeface": "Title", "_fontSize": 300})");
    int specks = 0;
    for (int y = 2; y < 398; ++y) {
        for (int x = 2; x < 398; ++x) {
            const auto isInk = [&](int dx, int dy) { return _picture.At(x + dx, y + dy).r == 255; };
            // A speck is a pixel without full ink whose neighbours two steps away on all four
            // sides have it. Looking two steps away finds a seam even if the pixels beside it are
            // soft, and it is why the loops stay two pixels clear of the border.
            specks += !isInk(0, 0) && isInk(-2, 0) && isInk(2, 0) && isInk(0, -2) && isInk(0, 2);
        }
    }
    EXPECT_EQ(specks, 0);
}

TEST_F(DrawingTest, TagsColourLettersAndSpritesKeepTheirOwnColours)
{
    DrawElement(R"("Label": {"_text": "I<color=#0000ff>I</color><sprite name=\"Money\">", "_fontSize": 400,
                             "_color": "#00ff00", "_shrinksToFit": true})");
    const Patch first = Find(Colors::Green);
    const Patch second = Find(Colors::Blue);
    EXPECT_GT(first.Min.x, 100);
    EXPECT_GT(second.Min.x, first.Max.x);
    // Halfway between the second letter and the element's right edge lies the sprite. The label's
    // green would take the red out of it if it were tinted like the text.
    const Pixel coin = _picture.At(static_cast<int>(second.Max.x + 300) / 2, 200);
    EXPECT_TRUE(coin.r > 200 && coin.g > 120);
    // At size 400 the line is far too wide; shrinking must keep it from spilling past the edge at
    // 300.
    EXPECT_TRUE(Shows(305, 200, Colors::Black));
}

TEST_F(DrawingTest, OnlyANewTextOrSizeRebuildsALabel)
{
    DrawElement(R"("Label": {"_text": "12"})");
    auto& label = Get<Label>("Element");
    const int revision = label.Revision();

    // The same text, a colour and a move must all reach the picture without a rebuild. The move by
    // 100 centres the text at 300, so its left edge is beyond 250.
    label.SetText("12");
    label.SetColor(Colors::Red);
    label.GetRectTransform().SetAnchoredPosition({100, 0});
    Draw();
    EXPECT_EQ(label.Revision(), revision);
    const Patch before = Find(Colors::Red);
    EXPECT_GT(before.Min.x, 250);

    label.SetText("1200");
    Draw();
    EXPECT_GT(Find(Colors::Red).Pixels, before.Pixels);
}

TEST_F(DrawingTest, AScreenFullOfSpritesAndTextTakesFewDrawCalls)
{
    Show(
        R"({"Grid": {"components": {"RectTransform": {"_anchors": "Stretch"}, "RectMask": {}, "GridLayout": {"_cellSize": [50, 50]}}}})");
    for (const std::string& icon : Assets::List("sprites/icons")) {
        // Each card has a nested Canvas of its own and mixes sprites, text, an inline sprite and
        // an outline. The limit of two fails if draw calls grow with the number of canvases or
        // materials.
        Build(R"({"components": {"UIImage": {"_sprite": "sprites/ui/card.svg"}, "Canvas": {}}, "children": {
            "Icon": {"components": {"RectTransform": {"_size": [30, 30]}, "UIImage": {"_sprite": ")" +
                  icon + R"("}}},
            "Cost": {"components": {"Label": {"_text": "5<sprite name=\"Money\">", "_outline": {"Width": 0.1}}}}}})",
              &Get("Grid").GetTransform());
    }
    Draw();
    EXPECT_LE(Graphics::Statistics().OverlayDrawCalls, 2);
}

TEST_F(DrawingTest, WorldCanvasesFollowTheirObjectsSortAndShareADrawCall)
{
    const auto& original = Store<Canvas>(R"({"scale": 0.01,
        "components": {"RectTransform": {"_size": [100, 100]}, "Canvas": {"_mode": "World"}, "UIImage": {}}})");
    Canvas& first = Instantiate(original);
    first.RequireComponent<UIImage>().SetColor(Colors::Red);
    Draw();
    // The baseline is taken with a single canvas in view, so the later comparison shows that
    // twenty more add no draw call.
    const int drawCalls = Graphics::Statistics().DrawCalls;

    // The copies come nearer to the camera by 0.01 each, so they cover the red one once it joins
    // them at x = 3, which lands near pixel 304. They are made before it is moved there, so the
    // depth must decide and not the last change.
    for (int i = 0; i < 20; ++i)
        Instantiate(original, {3, 0, -0.01f * static_cast<float>(i + 1)}, NoRotation);
    first.GetTransform().SetPosition({3, 0, 0});
    Draw();
    EXPECT_TRUE(Shows(200, 200, Colors::Black));
    EXPECT_TRUE(Shows(304, 200, Colors::White));
    EXPECT_EQ(Graphics::Statistics().DrawCalls, drawCalls);

    // A higher sorting order wins over distance: red is now in front although it is the farthest.
    first.SetSortingOrder(1);
    Draw();
    EXPECT_TRUE(Shows(304, 200, Colors::Red));
    first.SetEnabled(false);
    Draw();
    EXPECT_TRUE(Shows(304, 200, Colors::White));
}

TEST_F(DrawingTest, TextInTheSceneReadsFromTheFrontAndFollowsChanges)
{
    auto& text = Build<TextRenderer>(
        R"({"components": {"TextRenderer": {"_text": "<color=#ff0000>L</color>", "_fontSize": 4}}})");
    Draw();
    const Patch letter = Find(Colors::Red);
    ASSERT_GT(letter.Pixels, 0);
    // An L has ink at the top left and none at the top right, so a mirrored letter would fail. The
    // inset of 8 pixels keeps both points off the soft edges.
    const Vector2Int low(letter.Min + 8.0f);
    const Vector2Int high(letter.Max - 8.0f);
    EXPECT_TRUE(Shows(low.x, high.y, Colors::Red));
    EXPECT_TRUE(Shows(high.x, high.y, Colors::Black));

    // The new text has no colour tag, so the renderer's own colour shows from here on.
    text.SetText("8");
    text.SetColor(Colors::Green);
    Draw();
    EXPECT_EQ(Find(Colors::Red).Pixels, 0);
    EXPECT_GT(Find(Colors::Green).Pixels, 0);
}

}  // namespace
}  // namespace engine
