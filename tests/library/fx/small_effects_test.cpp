/*
 * Steps a game clock by hand and checks what the visual effects leave on sprites, labels,
 * transforms, trails and rendered pictures. Build turns JSON into an object and returns the
 * component asked for, Pass or Step moves time on, and the expectations read the result. Expected
 * values follow from elapsed time, so the order of building, stepping and reading matters.
 */
#include "engine/rendering/sprite_renderer.h"
#include "engine/ui/label.h"
#include "library/fx/auto_clear_trail.h"
#include "library/fx/billboard.h"
#include "library/fx/color_blender.h"
#include "library/fx/color_grading.h"
#include "library/fx/color_over_time.h"
#include "library/fx/sprite_opacity_over_time.h"
#include "library/register.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace library {
namespace {

using namespace engine;
using support::Near;

class SmallEffectsTest : public support::EngineTest {
protected:
    SmallEffectsTest() : EngineTest(RegisterLibrary) {}

    /// In steps that floats hold exactly.
    void Pass(float seconds) { Step(RoundToInt(seconds * 4.0f), 0.25f); }
};

TEST_F(SmallEffectsTest, FlashesAverageTheirColoursAndPutTheirStrengthIntoAlpha)
{
    const Curve rising = Curve::Linear(0, 0, 0.5f, 1);
    const Curve steady = Curve::Linear(0, 0.75f, 0.5f, 0.75f);
    ColorBlender blender;
    blender.Add(rising, Colors::Red, 2.0f);
    EXPECT_EQ(blender.GetColor(Colors::Clear), Colors::Clear);

    // The last argument stretches a curve: 2 plays red's half-second rise over two seconds, while
    // 0 keeps blue's own length. At 0.5 s red stands at 0.5 / 2 = 0.25 and blue at 0.75, and alpha
    // takes the stronger one.
    blender.Add(steady, Colors::Blue, 0.0f);
    Pass(0.5f);
    EXPECT_TRUE(Near(blender.GetColor(Colors::Clear), {0.25f, 0, 0.75f, 0.75f}));
    // At 1 s blue has run out and red is at 0.5, below the base's alpha of 0.8, which therefore
    // stays.
    Pass(0.5f);
    EXPECT_TRUE(Near(blender.GetColor({0, 0.5f, 0, 0.8f}), {1, 0.5f, 0, 0.8f}));
    blender.Reset();
    EXPECT_EQ(blender.GetColor(Colors::Clear), Colors::Clear);
}

TEST_F(SmallEffectsTest, ALoopCarriesItsPhaseOverAndASinglePlayEndsSwitchedOff)
{
    auto& effect = Build<ColorOverTime>(R"({"scale": 2, "components": {"SpriteRenderer": {"_color": "#00ff00"},
        "ColorOverTime": {"Gradient": [[0, "#000000"], [1, "#ff0000"]]},
        "SizeOverTime": {"Size": [[0, 0], [1, 1]], "Duration": 2.1, "Loop": false}}})");
    const auto& sprite = effect.RequireComponent<SpriteRenderer>();
    // The gradient loops every 5 s, so 7 s is phase 2 and 2 / 5 = 0.4 red. The size play of 2.1 s
    // was last evaluated at 2 s, because the next quarter step overshoots, and its scale stays
    // there.
    Pass(7.0f);
    EXPECT_TRUE(Near(sprite.GetColor(), {0.4f, 0, 0}));
    EXPECT_NEAR(effect.GetTransform().LocalScale().x, 2.0f * 2.0f / 2.1f, 0.001f);

    // Phase 2 plus 3 s lands exactly on the end, which still shows the last colour. Only the step
    // beyond it disables the effect and restores green.
    effect.Loop = false;
    Pass(3.0f);
    EXPECT_TRUE(Near(sprite.GetColor(), Colors::Red));
    Pass(0.25f);
    EXPECT_FALSE(effect.IsEnabled());
    EXPECT_EQ(sprite.GetColor(), Colors::Green);
}

TEST_F(SmallEffectsTest, AColourPlayTintsALabelAndLeavesAnObjectWithNothingToColour)
{
    const auto& label =
        Build<Label>(R"({"components": {"Label": {"_color": "#00ff00"}, "ColorOverTime": {"Gradient": "#ff0000"}}})");
    const Ref<ColorOverTime> idle = Make<ColorOverTime>();
    Step();
    // Green times a tint contains no red, so the label's own colour has to change too.
    EXPECT_EQ(label.GetColor() * label.Tint(), Colors::Red);
    EXPECT_FALSE(idle);
}

TEST_F(SmallEffectsTest, OpacityFollowsTheGameClockWhileEnabled)
{
    Pass(0.5f);
    auto& effect = Build<SpriteOpacityOverTime>(R"({"components": {"SpriteRenderer": {},
        "SpriteOpacityOverTime": {"_opacityOverTime": [[0, 0], [2, 1]], "_startOffsetRatio": 0.5}}})");
    const auto& sprite = effect.RequireComponent<SpriteRenderer>();
    // The offset is half of the curve's 2 s, so alpha is (0.5 + 1) / 2 = 0.75, set before any step
    // follows the build.
    EXPECT_NEAR(sprite.GetColor().a, 0.75f, 0.001f);
    Pass(0.25f);
    effect.SetEnabled(false);
    Pass(0.25f);
    EXPECT_NEAR(sprite.GetColor().a, 0.875f, 0.001f);
}

TEST_F(SmallEffectsTest, BillboardsWaitForACameraAndTurnByTheirMode)
{
    const auto& plain = Build(R"({"components": {"Billboard": {}}})");
    const auto& upright = Build(R"({"static": true, "components": {"Billboard": {"_mode": "Vertical"}}})");
    const auto& fixed = Build(R"({"rotation": [0, 180, 0], "components": {"Billboard": {"_mode": "Static"}}})");
    Step();
    const auto& camera = Build(R"({"rotation": [45, 90, 0], "components": {"Camera": {}}})");
    Step();
    // Static mode has to put the starting rotation back after this.
    fixed.GetTransform().SetRotation(NoRotation);
    Step();
    EXPECT_TRUE(Near(plain.GetTransform().Forward(), camera.GetTransform().Forward()));
    EXPECT_TRUE(Near(upright.GetTransform().Forward(), Vectors::Right));
    EXPECT_FALSE(upright.GetComponent<Billboard>());
    EXPECT_TRUE(Near(fixed.GetTransform().Forward(), Vectors::Back));
}

TEST_F(SmallEffectsTest, ATrailIsClearedWithItsObjectsDeactivation)
{
    auto& trail = Build<TrailRenderer>(R"({"components": {"TrailRenderer": {}, "AutoClearTrail": {}}})");
    Step(3);
    EXPECT_GT(trail.PointCount(), 0);
    // No step follows, so the points must go during the deactivation itself.
    trail.GetObject().SetActive(false);
    EXPECT_EQ(trail.PointCount(), 0);
}

TEST_F(SmallEffectsTest, GradingChangesThePictureAsItsSettingsSay)
{
    support::Pictures pictures;
    auto& grading = Build<ColorGrading>(R"({"components": {"Camera": {"_backgroundColor": [0.8, 0.2, 0.2]},
        "ColorGrading": {"Material": "materials/color_grading.json", "Sharpness": 0.5, "Blur": 1}}})");
    Step();
    // Sharpness and blur leave a flat background as it is, so only Main shows. Brightness comes
    // before contrast around 0.5: (0.8 + 0.2 - 0.5) * 0.5 + 0.5 = 0.75. The tint multiplies by
    // colour and intensity: 0.8 * 0.5 * 2 = 0.8.
    const std::pair<ColorGrading::MainModule, Color> cases[] = {
        {{}, {0.8f, 0.2f, 0.2f}},
        {{.Hue = 120}, {0.2f, 0.8f, 0.2f}},
        {{.Contrast = -0.5f, .Brightness = 0.2f}, {0.75f, 0.45f, 0.45f}},
        {{.Saturation = -1.0f}, {0.38f, 0.38f, 0.38f}},
        {{.Color = {0.5f, 1, 0}, .ColorIntensity = 2}, {0.8f, 0.4f, 0}},
    };
    for (const auto& [settings, expected] : cases) {
        grading.Main = settings;
        EXPECT_TRUE(Near(pictures.Take().ColorAt(0.01f, 0.01f), expected, 0.01f));
    }

    grading.Main = {};
    grading.VignetteAmount = 0.3f;
    grading.VignetteSoftness = 0.2f;
    const auto picture = pictures.Take();
    EXPECT_TRUE(Near(picture.ColorAt(0.01f, 0.01f), Colors::Black));
    EXPECT_TRUE(Near(picture.ColorAt(0.5f, 0.5f), {0.8f, 0.2f, 0.2f}, 0.01f));
}

}  // namespace
}  // namespace library
