/*
 * Checks what renderers, cameras, meshes and the sprite atlas report, without looking at a
 * picture. The fixture's camera stands 5 units before a renderer at the origin; moving, hiding or
 * copying that renderer and stepping frames shows how visibility and material ownership change.
 * The remaining tests work on meshes and asset files directly and compare index lists or error
 * texts.
 */
#include "engine/platform/screen.h"
#include "engine/rendering/camera.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/sprite.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using support::ErrorOf;
using support::Near;
using testing::ElementsAre;
using testing::HasSubstr;

// Keeps the reports in order, true for appearing and false for vanishing, so that a repeated or
// missing one shows.
class Onlooker final : public Component {
public:
    std::vector<bool> Reports;

protected:
    void OnBecameVisible() override { Reports.push_back(true); }
    void OnBecameInvisible() override { Reports.push_back(false); }
};

class RendererTest : public support::EngineTest {
protected:
    Camera& camera = Build<Camera>(R"({"position": [0, 0, -5], "components": {"Camera": {}}})");
    MeshRenderer& renderer =
        Build<MeshRenderer>(R"({"components": {"MeshRenderer": {"_materials": ["materials/toon.json"]}}})");
};

TEST_F(RendererTest, VisibilityIsReportedWithoutGraphicsAndAgainAfterReactivation)
{
    const std::vector<bool>& reports = renderer.GetObject().AddComponent<Onlooker>().Reports;
    EXPECT_FALSE(renderer.IsVisible());
    Step(2);
    // Two frames give one report, as only a change is reported.
    EXPECT_THAT(reports, ElementsAre(true));

    renderer.GetObject().SetActive(false);
    // No frame runs between the two calls, yet the object must be reported as gone and then as
    // visible again.
    renderer.GetObject().SetActive(true);
    Step();
    EXPECT_THAT(reports, ElementsAre(true, false, true));

    // One unit behind the camera, which looks along +z from z = -5.
    renderer.GetTransform().SetPosition({0, 0, -6});
    Step();
    EXPECT_THAT(reports, ElementsAre(true, false, true, false));

    renderer.GetTransform().SetPosition({});
    // The object is back in view here, so only the mask, which leaves out layer 0, can hide it.
    camera.SetCullingMask(~LayerMask::Of(0));
    Step();
    EXPECT_FALSE(renderer.IsVisible());
}

TEST_F(RendererTest, AnOwnMaterialIsCopiedOnceAndDiesWithItsRenderer)
{
    const Material& shared = *renderer.SharedMaterial();
    // A Ref turns false once its object is destroyed, which the check after the step relies on.
    const Ref<Material> own = renderer.OwnMaterial();
    own->SetMainColor(Colors::Red);
    EXPECT_EQ(own, &renderer.OwnMaterial());
    EXPECT_EQ(own, renderer.SharedMaterial());
    EXPECT_EQ(shared.MainColor(), Colors::White);
    EXPECT_EQ(own->GetShader().Name(), "Toon");

    const MeshRenderer& copy = Instantiate(renderer);
    Destroy(renderer.GetObject());
    Step();
    EXPECT_FALSE(own);
    // The copied renderer goes back to the shared material. Had it kept the own one, it would have
    // lost it together with the original renderer.
    EXPECT_EQ(copy.SharedMaterial(), &shared);
}

TEST_F(RendererTest, ScreenPointsAndRaysAgreeAndANarrowScreenKeepsTheWidth)
{
    const auto& wide = Build<Camera>(R"({"position": [1, 9, -7], "rotation": [50, 20, 0],
        "components": {"Camera": {"_narrowestAspect": 0.5625}}})");
    const Vector3 point{4, 0, 1};
    const Vector3 onScreen = wide.WorldToScreen(point);
    const Ray ray = wide.ScreenToRay(onScreen);
    // Going out along the ray by the point's distance from the ray's origin must lead back to the
    // point.
    EXPECT_TRUE(Near(ray.PointAt(Distance(ray.Origin, point)), point));

    // 1080 / 2520 is about 0.43, below the narrowest aspect of 0.5625, so the view has to grow in
    // height while x stays put.
    Screen::SetResolution(1080, 2520);
    EXPECT_NEAR(wide.WorldToScreen(point).x, onScreen.x, 0.01f);
}

TEST_F(RendererTest, APositionOnlyPassSharesTheCornersThatHaveOnePlaceAndOneSkin)
{
    // Two faces of a flat-shaded corner: vertices 3 and 4 repeat 0 and 1 with other normals.
    Mesh mesh;
    mesh.SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh.SetNormals(std::vector<Vector3>{{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    mesh.SetTriangles(std::array{0, 1, 2, 3, 5, 4});
    // Vertex 3 is replaced by 0 and 4 by 1, while 5 has a place of its own: 3, 5, 4 becomes 0, 5,
    // 1.
    EXPECT_THAT(mesh.PositionTriangles(), ElementsAre(0, 1, 2, 0, 5, 1));

    std::vector<BoneWeights> skin(6, {{0}, {1.0f}});
    skin[3].Bones[0] = 1;
    mesh.SetSkin(skin, std::vector(2, Matrix4(1.0f)));
    EXPECT_THAT(mesh.PositionTriangles(), ElementsAre(0, 1, 2, 3, 5, 1)) << "a corner with its own bone stays apart";

    mesh.SetTriangles(std::array{4, 2, 3});
    // New triangles are mapped afresh with the skin still in force: 4 becomes 1, but 3 stays
    // because its bone differs from that of 0.
    EXPECT_THAT(mesh.PositionTriangles(), ElementsAre(1, 2, 3));
}

TEST_F(RendererTest, BrokenFilesAndMeshesAreRefused)
{
    // Each file has one defect: a tag cut off, a huge width, a stroke-width that must not pass for
    // a width, borders of 3 + 3 in a width of 4, a file including itself, and an unknown blend
    // word. The error has to name the file.
    const std::pair<const char*, const char*> files[] = {
        {"cut.svg", R"(<svg width="4" height="4"><rect)"},
        {"huge.svg", R"(<svg width="1e9" height="4"></svg>)"},
        {"sizeless.svg", R"(<svg stroke-width="4" height="4"></svg>)"},
        {"border.svg", R"(<svg width="4" height="4" data-border="3 0 3 0"></svg>)"},
        {"cycle.glsl", R"(#include "cycle.glsl")"},
        {"pragma.glsl", "#pragma blend Sometimes"},
    };
    for (const auto& [path, text] : files)
        EXPECT_THAT(ErrorOf([&] { Store<Asset>(path, text); }), HasSubstr(path));

    // The number is too large for a 32-bit integer, and the message must name the included file,
    // not the one that includes it.
    WriteAsset("included.glsl", "#pragma queue 99999999999");
    EXPECT_THAT(ErrorOf([&] { Store<Asset>("includer.glsl", R"(#include "included.glsl")"); }),
                HasSubstr("included.glsl: a pragma lacks its value, or has one of the wrong kind"));

    Mesh mesh;
    mesh.SetVertices(std::vector<Vector3>(3));
    // Three vertices allow the indices 0 to 2.
    EXPECT_ANY_THROW(mesh.SetTriangles(std::array{0, 1, 3}));
    EXPECT_ANY_THROW(mesh.SetUVs(std::vector<Vector2>(4)));
}

TEST_F(RendererTest, EveryShippedSpriteGetsAPlaceOfItsOwnInTheAtlas)
{
    std::vector<AtlasRegion> regions;
    for (const std::string& path : Assets::List("sprites")) {
        if (!path.ends_with(".svg"))
            continue;
        const AtlasRegion region = Assets::Load<Sprite>(path).Region();
        for (const AtlasRegion& other : regions) {
            const Vector2 overlap = glm::min(region.UV.Max(), other.UV.Max()) - glm::max(region.UV.Min, other.UV.Min);
            // Regions on one page may not even touch: a shared edge gives an overlap of exactly 0,
            // which counts as a collision.
            EXPECT_FALSE(region.Page == other.Page && overlap.x >= 0 && overlap.y >= 0) << path;
        }
        regions.push_back(region);
    }
}

}  // namespace
}  // namespace engine
