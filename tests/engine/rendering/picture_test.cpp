/*
 * Renders small scenes and judges them by their pixels: the colour at a point, or the share of the
 * picture that has a colour. The fixture supplies a camera, one square mesh and two plain
 * materials; a test places renderers, takes a picture and compares. A picture shows the scene as
 * it is when taken, so a test changes one setting at a time and takes another. Draw call counts
 * are read after the picture they belong to.
 */
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/rendering/camera.h"
#include "engine/rendering/draw_list.h"
#include "engine/rendering/graphics.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/rendering/static_combiner.h"
#include "engine/rendering/trail_renderer.h"
#include "support/engine_test.h"
#include "support/pictures.h"

namespace engine {
namespace {

using support::Near;

// Slack for colours that come out of shading, fog or blending; plain unlit colours are compared
// with the default of Near.
constexpr float Tolerance = 0.02f;

/// The camera looks along +z at the plane z = 0, of which it sees 10 x 10 units round the origin.
class PictureTest : public support::EngineTest {
protected:
    // The corners run clockwise as the camera sees them, which makes this the visible side. The
    // square measures 2 x 2 units, so at z = 0 it covers 4 of the 100 square units in view; the
    // shares expected below are multiples of that 0.04.
    PictureTest()
    {
        square.SetVertices(std::vector<Vector3>{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
        square.SetUVs(std::vector<Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        square.SetTriangles(std::array{0, 1, 2, 0, 2, 3});
        square.RecalculateNormals();
    }

    // Each call creates a new material, so recolouring one leaves the others alone.
    static Material& Paint(Color color, std::string_view shader = "unlit")
    {
        auto& material = Assets::Create<Material>(Assets::Load<Shader>(fmt::format("shaders/{}.glsl", shader)));
        material.SetMainColor(color);
        return material;
    }

    // The renderers share both the mesh and the material passed in, which is what lets equal
    // squares end up in one draw call.
    MeshRenderer& Square(Material& material, Vector3 position = {}, Vector3 scale = Vectors::One)
    {
        auto& renderer = Make<MeshRenderer>();
        renderer.SetMesh(&square);
        renderer.SetSharedMaterial(&material);
        renderer.GetTransform().SetLocalPose(position, NoRotation, scale);
        return renderer;
    }

    // Takes a new picture on every call. Tests that look at several points of an unchanged scene
    // take one picture and keep it.
    Color ColorAt(Vector3 point) { return pictures.Take().ColorAt(point); }

    support::Pictures pictures;
    // From 5 units away, half of the 90 degrees reaches 5 * tan(45°) = 5 units to each side of the
    // centre.
    Camera& camera = Build<Camera>(R"({"position": [0, 0, -5], "components": {"Camera": {"_fieldOfView": 90}}})");
    Mesh& square = Assets::Create<Mesh>();
    Material& red = Paint(Colors::Red);
    Material& green = Paint(Colors::Green);
};

TEST_F(PictureTest, ShowsClockwiseFacesAlsoWhenMirrored)
{
    Square(red, {3, 3, 0});
    // A negative scale turns the corner order round, so the culled side has to be swapped for this
    // square to show.
    Square(red, {-3, 3, 0}, {-1, 1, 1});
    Square(red, {3, -3, 0}).GetTransform().SetEulerAngles({0, 180, 0});

    const auto picture = pictures.Take();
    // These coordinates are shares of the picture: 0.8 lies (0.8 - 0.5) * 10 = 3 units from the
    // centre, and 0.2 lies at -3. The third square shows its back and stays black.
    EXPECT_TRUE(Near(picture.ColorAt(0.8f, 0.8f), Colors::Red));
    EXPECT_TRUE(Near(picture.ColorAt(0.2f, 0.8f), Colors::Red));
    EXPECT_TRUE(Near(picture.ColorAt(0.8f, 0.2f), Colors::Black));
}

TEST_F(PictureTest, AShadowFallsAwayFromTheLightUnlessSwitchedOff)
{
    Material& toon = Paint(Colors::White, "toon");
    MeshRenderer& wall = Square(toon, {}, {5, 5, 1});
    MeshRenderer& caster = Square(toon, {-1, 0, -2}, {0.5f, 0.5f, 1});
    // Turned by 45 degrees, the light moves one unit along x for each unit along z. The caster at
    // x = -1, two units before the wall, therefore throws its shadow round x = 1, y = 0.
    Build(R"({"rotation": [0, 45, 0], "components": {"Light": {"_intensity": 0.6}}})");
    // Compares two points of the same wall, one above the shadow and one inside it; about zero
    // means no shadow.
    const auto shade = [&] { return ColorAt({1, 3, 0}).r - ColorAt({1, 0, 0}).r; };

    EXPECT_GT(shade(), 0.1f);
    // The shadow takes 1 of the 100 square units and the caster, being nearer, hides about 2.8, so
    // more than 95 percent must have the one lit colour.
    EXPECT_GT(pictures.Take().ShareOf(ColorAt({1, 3, 0}), 0.01f), 0.95f) << "a lit face must not shade itself";

    caster.SetCastsShadows(false);
    EXPECT_NEAR(shade(), 0.0f, Tolerance);
    // Each switch is set back before the next is tried, so that only one of them can be the cause
    // of the missing shadow.
    caster.SetCastsShadows(true);
    wall.SetReceivesShadows(false);
    EXPECT_NEAR(shade(), 0.0f, Tolerance);
    wall.SetReceivesShadows(true);
    Graphics::Quality().Shadows = ShadowQuality::Off;
    EXPECT_NEAR(shade(), 0.0f, Tolerance);
    // The shadow pass has to be skipped altogether, not just left unused by the shaders.
    EXPECT_EQ(Graphics::Statistics().ShadowDrawCalls, 0);
}

TEST_F(PictureTest, FogThickensByItsMode)
{
    Square(red);
    Graphics::Environment() = {.Fog = true, .FogColor = Colors::Blue, .FogStart = 4, .FogEnd = 8, .FogDensity = 0.1f};
    // The square is 5 units away, and the clearness is what remains of its own colour: linear (8 -
    // 5) / (8 - 4) = 0.75, exponential exp(-0.1 * 5), squared exp(-(0.1 * 5)²).
    for (const auto& [mode, clearness] :
         {std::pair(FogMode::None, 1.0f), std::pair(FogMode::Linear, 0.75f),
          std::pair(FogMode::Exponential, std::exp(-0.5f)), std::pair(FogMode::ExponentialSquared, std::exp(-0.25f))}) {
        Graphics::Environment().FogFalloff = mode;
        EXPECT_TRUE(Near(ColorAt({}), Lerp(Colors::Blue, Colors::Red, clearness), Tolerance)) << NameOf(mode);
    }
}

TEST_F(PictureTest, EqualDrawsShareACallAndAPropertyBlockStaysWithItsRenderer)
{
    Material& toon = Paint(Colors::Black, "toon");
    for (float x : {-3.0f, 0.0f, 3.0f})
        Square(toon, {x, -3, 0});
    PropertyBlock flash;
    flash.SetColor(PropertyId("_OverlayColor"), Colors::Green);
    Square(toon, {-3, 3, 0}).SetProperties(flash);
    Square(toon, {3, 3, 0}).SetProperties(flash);
    // The plain squares are black, so they could not be told from a black background.
    camera.SetBackgroundColor(Colors::White);

    const auto picture = pictures.Take();
    // Three plain squares make one call and the two with equal property blocks another, although
    // all five use one material.
    EXPECT_EQ(Graphics::Statistics().DrawCalls, 2);
    EXPECT_NEAR(picture.ShareOf(Colors::Black), 0.12f, 0.01f);
    EXPECT_NEAR(picture.ShareOf(Colors::Green), 0.08f, 0.01f);
}

TEST_F(PictureTest, CombinedRenderersLeaveTheBatchOneByOne)
{
    SceneObject& root = SceneObject::Create("Root");
    std::vector<Ref<MeshRenderer>> members;
    // The two on the left are mirrored themselves, and the root is mirrored below, so the batch
    // mixes both corner orders. A wrongly turned face would be missing from the 4 * 0.04 = 0.16 of
    // red.
    for (float x : {-3.6f, -1.2f, 1.2f, 3.6f}) {
        members.emplace_back(Square(red, {x, 0, 0}, {Sign(x), 1, 1}));
        members.back()->GetTransform().SetParent(&root.GetTransform());
    }
    root.GetTransform().SetLocalScale({-1, 1, 1});
    StaticCombiner::Combine(root);
    EXPECT_NEAR(pictures.Take().ShareOf(Colors::Red), 0.16f, 0.015f);
    EXPECT_EQ(Graphics::Statistics().DrawCalls, 1);

    members[0]->SetEnabled(false);
    members[1]->SetSharedMaterial(&green);
    DestroyNow(members[2]->GetObject());
    const auto picture = pictures.Take();
    // The mirrored root has swapped the sides. The disabled member was at 3.6, the green one is at
    // 1.2, the destroyed one was at -1.2, and only the last member is still red, at -3.6.
    EXPECT_NEAR(picture.ShareOf(Colors::Red), 0.04f, 0.005f);
    EXPECT_TRUE(Near(picture.ColorAt({-3.6f, 0, 0}), Colors::Red));
    EXPECT_TRUE(Near(picture.ColorAt({1.2f, 0, 0}), Colors::Green));
}

TEST_F(PictureTest, ASkinnedMeshFollowsItsBones)
{
    Transform& still = SceneObject::Create("Still").GetTransform();
    Transform& moved = SceneObject::Create("Moved").GetTransform();
    moved.SetPosition({4, 0, 0});
    auto& renderer = Make<SkinnedMeshRenderer>();
    renderer.SetMesh(&square);
    renderer.SetBones({still, moved});
    renderer.SetSharedMaterial(&red);

    for (float weight : {1.0f, 0.5f}) {
        // The square goes where the weights put it between the bones at x = 0 and x = 4: weight 1
        // gives x = 4, and 0.5 gives x = 2, where it spans 1 to 3 and leaves the origin black.
        const BoneWeights skin{{0, 1}, {1.0f - weight, weight}};
        square.SetSkin(std::vector(4, skin), std::vector(2, Matrix4(1.0f)));
        EXPECT_TRUE(Near(ColorAt({4 * weight, 0, 0}), Colors::Red));
        EXPECT_TRUE(Near(ColorAt({}), Colors::Black));
    }
}

TEST_F(PictureTest, SkinnedMeshesShareCallsAsFarAsTheirBonesAndMaterialsAllow)
{
    // Only the last bone moves the square; the others are behind the camera, so a bone read from the wrong
    // instance hides a square or moves it.
    constexpr int BoneCount = 30;  // two instances fit in a call
    square.SetSkin(std::vector(4, BoneWeights{{BoneCount - 1}, {1.0f}}), std::vector(BoneCount, Matrix4(1.0f)));
    Transform& away = SceneObject::Create("Away").GetTransform();
    away.SetPosition({0, 0, -100});
    // A separate material with equal content, which must still be able to share a call with the
    // original.
    Material& redCopy = Assets::Create<Material>(red);
    Material& blueCopy = Assets::Create<Material>(red);
    blueCopy.SetMainColor(Colors::Blue);

    // The three reds and the equal copy take two calls, the changed copy one.
    const std::array<std::pair<Vector3, Material*>, 5> cases{
        {{{-3, 3, 0}, &red}, {{3, 3, 0}, &redCopy}, {{-3, -3, 0}, &red}, {{0, 3, 0}, &red}, {{3, -3, 0}, &blueCopy}}};
    for (const auto& [place, material] : cases) {
        Transform& placed = SceneObject::Create("Placed").GetTransform();
        placed.SetPosition(place);
        std::vector<Ref<Transform>> bones(BoneCount - 1, away);
        bones.emplace_back(placed);
        auto& renderer = Make<SkinnedMeshRenderer>();
        renderer.SetMesh(&square);
        renderer.SetBones(std::move(bones));
        renderer.SetSharedMaterial(material);
    }

    const auto picture = pictures.Take();
    EXPECT_EQ(Graphics::Statistics().DrawCalls, 3);
    for (const auto& [place, material] : cases)
        EXPECT_TRUE(Near(picture.ColorAt(place), material->MainColor())) << place.x << ", " << place.y;
    // Four squares are red, the one with the copied material among them: 4 * 0.04 = 0.16.
    EXPECT_NEAR(picture.ShareOf(Colors::Red), 0.16f, 0.01f);
}

TEST_F(PictureTest, SeeThroughDrawsGoBySortingOrderThenFarToNear)
{
    // The near square is made first, so drawing in the order of creation would put the blue one on
    // top and fail the first check.
    MeshRenderer& near = Square(Paint(Colors::Red, "sprite"), {0, 0, -1});
    Square(Paint({0, 0, 1, 0.5f}, "sprite"));
    EXPECT_TRUE(Near(ColorAt({}), Colors::Red));
    near.SetSortingOrder(-1);
    // Red now goes first and the half transparent blue is blended over it: 0.5 * blue + 0.5 * red.
    EXPECT_TRUE(Near(ColorAt({}), {0.5f, 0, 0.5f}, Tolerance));
}

TEST_F(PictureTest, ASpriteStandsUprightFlipsAndKeepsItsBorder)
{
    // Red fills the upper half, as y runs downwards in SVG, and the border of 50 pixels encloses
    // just that half.
    WriteAsset("flag.svg", R"(<svg width="100" height="100" data-border="0 0 0 50">
        <rect width="100" height="100" fill="#00f"/><rect width="100" height="50" fill="#f00"/></svg>)");
    auto& sprite =
        Build<SpriteRenderer>(R"({"components": {"SpriteRenderer": {"_sprite": "flag.svg", "_pixelsPerUnit": 50}}})");
    EXPECT_TRUE(Near(ColorAt({0, 0.5f, 0}), Colors::Red));
    sprite.SetFlipY(true);
    EXPECT_TRUE(Near(ColorAt({0, 0.5f, 0}), Colors::Blue));

    sprite.SetSize({10, 10});
    // At 50 pixels per unit the red border stays 1 unit high out of 10, hence 0.1. Plain
    // stretching would make it half of the picture.
    EXPECT_NEAR(pictures.Take().ShareOf(Colors::Red, 0.4f), 0.1f, 0.02f);
}

TEST_F(PictureTest, ALineHasItsWidthRoundCornersAndNoneAtZero)
{
    auto& line = Build<LineRenderer>(R"({"components": {"LineRenderer": {
        "_points": [[-3, -3, 0], [-3, 3, 0], [3, 3, 0], [3, -3, 0]], "_loop": true}}})");
    // A closed square of side 6 drawn 1 unit wide covers 7 * 7 - 5 * 5 = 24 of 100 square units;
    // the rounding takes off only about 0.2.
    EXPECT_NEAR(pictures.Take().ShareOf(Colors::White, 0.5f), 0.24f, 0.015f);
    for (float width : {0.0f, -1.0f}) {
        line.SetWidth(width);
        // Compared exactly, because not a single pixel may be drawn.
        EXPECT_EQ(pictures.Take().ShareOf(Colors::Black), 1.0f);
    }
}

TEST_F(PictureTest, ATrailReachesBackForItsLifetime)
{
    auto& trail = Build<TrailRenderer>(R"({"components": {"TrailRenderer": {"_lifetime": 0.3}}})");
    for (int x = -4; x <= 4; ++x) {
        trail.GetTransform().SetPosition({x, 0, 0});
        // The trail moves one unit per 0.1 s, so a lifetime of 0.3 s reaches three units back from
        // x = 4, to x = 1. The points checked lie on either side of that end.
        Step(1, 0.1f);
    }
    EXPECT_TRUE(Near(ColorAt({1.3f, 0, 0}), Colors::White));
    EXPECT_TRUE(Near(ColorAt({0.7f, 0, 0}), Colors::Black));
    Run(0.4f);
    EXPECT_EQ(pictures.Take().ShareOf(Colors::Black), 1.0f);
}

TEST_F(PictureTest, AMaskedMaterialShowsOnlyWhereTheStencilWasWritten)
{
    Square(Paint(Colors::Red, "stencil_mask"), {3, 0, 0});
    Square(Paint(Colors::White, "toon_masked"), {}, {5, 5, 1});
    // The white square would fill the view, yet all but the mask's 0.04 has to stay black.
    EXPECT_NEAR(pictures.Take().ShareOf(Colors::Black), 0.96f, 0.01f);
}

TEST_F(PictureTest, EdgesAreSmoothed)
{
    Square(Paint(Colors::White), {}, {3, 3, 1}).GetTransform().SetEulerAngles({0, 0, 20});
    // Counts greys well away from black and white. The turned square has slanted edges, where
    // smoothing leaves such pixels.
    const auto greyShare = [&] { return pictures.Take().ShareOf({0.5f, 0.5f, 0.5f}, 0.4f); };
    for (AntiAliasing edges : {AntiAliasing::Off, AntiAliasing::EdgeFilter, AntiAliasing::Multisampling}) {
        Graphics::Quality().Edges = edges;
        EXPECT_EQ(greyShare() > 0.005f, edges != AntiAliasing::Off);
        // Only the edges may turn grey; a blur over the whole picture would exceed this.
        EXPECT_LT(greyShare(), 0.04f);
    }
}

TEST_F(PictureTest, TheOverlayIsDrawnLastInOrderAndClipped)
{
    Square(red, {}, {5, 5, 1});
    Material& flat = Paint(Colors::White, "sprite");
    auto& texture = Assets::Create<Texture>(Vector2Int(1, 1));
    // The quad covers the whole picture of 128 x 128 pixels and only the clip limits it: white
    // gets the lower half, then the textured quad a quarter on top of that. This leaves 0.25 white
    // and 0.5 red.
    Graphics::OverlayRequested().Add(camera, [&](DrawList& list) {
        const std::array<Vertex, 4> screen{{{{0, 0, 0}}, {{0, 128, 0}}, {{128, 128, 0}}, {{128, 0, 0}}}};
        list.SetClip(Rect{{0, 0}, {128, 64}});
        list.AddQuads(screen, flat);
        list.SetClip(Rect{{0, 0}, {64, 64}});
        list.AddQuads(screen, flat, &texture);
    });

    for (Color color : {Colors::Green, Colors::Blue}) {
        // The texture is rewritten after it has been drawn, and the next picture must show the new
        // pixel.
        texture.Write({0, 0}, Bitmap({1, 1}, Pixel::From(color)));
        const auto picture = pictures.Take();
        EXPECT_TRUE(Near(picture.ColorAt(0.25f, 0.25f), color));
        EXPECT_EQ(picture.ShareOf(Colors::White), 0.25f);
        EXPECT_EQ(picture.ShareOf(Colors::Red), 0.5f);
    }
}

TEST_F(PictureTest, CamerasDrawIntoTexturesAndOverEachOther)
{
    // With an empty culling mask this camera draws no object, so its texture holds nothing but the
    // blue background.
    const auto& mirror = Build<Camera>(R"({"components": {"Camera": {"_backgroundColor": "#0000ff", "_cullingMask": [],
        "_targetTexture": {"type": "RenderTexture"}}}})");
    Material& screen = Paint(Colors::White);
    screen.SetMainTexture(mirror.TargetTexture());
    Square(screen, {}, {3, 3, 1});
    Square(green, {0, 0, 1}).GetObject().SetLayer(5);
    camera.SetCullingMask(LayerMask::Of(0));
    camera.SetDepthTextureMode(DepthTextureMode::Depth);
    Camera& second = Instantiate(camera);
    // Keeps the first camera's colours but forgets its depths. Otherwise the green square at z = 1
    // would be hidden behind the screen at z = 0.
    second.SetClear(CameraClear::DepthOnly);
    second.SetCullingMask(LayerMask::Of(5));

    EXPECT_TRUE(Near(ColorAt({}), Colors::Green));
    EXPECT_TRUE(Near(ColorAt({2, 0, 0}), Colors::Blue));

    Screen::SetResolution(40, 90);
    EXPECT_EQ(pictures.Take().Size(), Vector2Int(40, 90));
    Window::Present();
}

TEST_F(PictureTest, EveryShippedShaderCompilesAndABrokenOneNamesItsFile)
{
    for (const std::string& path : Assets::List("shaders")) {
        // Files under include are parts of other shaders and cannot be compiled by themselves.
        if (!path.starts_with("shaders/include/"))
            Store<Material>(fmt::format(R"({{"type": "Material", "_shader": "{}"}})", path));
    }
    Graphics::WarmUp();

    WriteAsset("shaders/broken.glsl", "void main() { nonsense; }");
    Square(Paint(Colors::White, "broken"));
    Square(red, {3, 0, 0});
    pictures.Take();
    EXPECT_TRUE(Near(ColorAt({3, 0, 0}), Colors::Red));
    // Two pictures have been taken by now, so the failure is logged once and not with every frame.
    EXPECT_EQ(CountLogged("shaders/broken.glsl"), 1);
    ExpectError("does not compile");
}

}  // namespace
}  // namespace engine
