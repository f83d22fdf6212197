/*
 * Checks three markers on the ground: the generated mesh of the tiled circle, the attack marker
 * that tracks a target, and the border effect that writes the player's position into a material.
 * The mesh test works on raw vertices and triangles, while the other two move the scene forward
 * with Step and read transforms or material properties.
 */
#include "battle/ui/attack_cursor.h"
#include "battle/ui/map_borders_fx.h"
#include "battle/ui/tiled_circle_cursor.h"
#include "engine/rendering/mesh_renderer.h"
#include "library/fx/shader_hash.h"
#include "support/battle/battle_test.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;
using MarkerTest = support::BattleTest;

TEST_F(MarkerTest, TilesCloseIntoOneBandWhateverTheirFill)
{
    auto& ring = Make<TiledCircleCursor>();
    // The reference is kept across the later setter calls, so the ring has to rebuild this same
    // mesh instead of replacing it.
    const Mesh& mesh = *ring.RequireComponent<MeshRenderer>().GetMesh();
    EXPECT_TRUE(Near(mesh.Vertices().at(1), Vector3(0.9972f, 0, -0.075f) * 1.075f));

    for (const auto& [fill, capU] : {std::pair{0.5f, 0.0f}, {0.9f, 0.2384f}, {1.5f, 0.5f}}) {
        ring.SetFillRatio(fill);
        ASSERT_EQ(mesh.Vertices().size(), 112u);
        EXPECT_NEAR(mesh.UVs()[1].x, capU, 0.001f);
        float area = 0.0f;
        for (std::size_t i = 0; i < mesh.Triangles().size(); i += 3) {
            const auto corner = [&](std::size_t k) { return mesh.Vertices()[mesh.Triangles()[i + k]]; };
            // The cross product gives a signed area, so a triangle facing down would subtract.
            // Gaps lower the sum and overlaps raise it; a closed band of radius 1 and width 0.15
            // gives about 0.942.
            area += Cross(corner(1) - corner(0), corner(2) - corner(0)).y / 2;
        }
        EXPECT_NEAR(area, 2 * Pi * 0.15f, 0.01f);
    }

    ring.SetFillRatio(0.5f);
    // At radius 0 both edges of the band lie half its width from the centre.
    ring.SetRadius(0);
    for (Vector3 vertex : mesh.Vertices())
        EXPECT_NEAR(Length(vertex), 0.075f, 0.001f);
}

TEST_F(MarkerTest, TheAttackMarkerFitsAndFollowsItsTargetUntilItIsCleared)
{
    AttackCursor& marker = Instantiate(Assets::Load<AttackCursor>("Prefabs/Cursors/attack.json"));
    Ref<BattleActor> target;
    // A size of 0.9 gives 0.9 + 0.15 = 1.05, while the small and the large target meet the limits
    // of 0.7 and 1.2.
    for (const auto& [size, radius] : {std::pair{0.3f, 0.7f}, {0.9f, 1.05f}, {2.0f, 1.2f}}) {
        const std::string fx = fmt::format(R"("BattleActorFX": {{"_fxRadius": {}}})", size);
        target = SpawnActor(Enemy, {size, 0, 5}, {.Components = fx});
        marker.SetTarget(target.Get());
        Step();
        EXPECT_FLOAT_EQ(marker.Radius(), radius);
        EXPECT_TRUE(Near(marker.GetTransform().Find("Arrows/Left")->LocalPosition(), {-radius - 0.1f, 0, 0}));
        EXPECT_TRUE(Near(marker.GetTransform().Position(), {size, 0, 5}));
        // The marker turns half a circle per second. The expected angle is not wrapped, so this
        // holds only while less than two seconds have passed.
        EXPECT_NEAR(marker.GetTransform().EulerAngles().y, Time::Now() * 180, 0.01f);
    }

    // Losing the target does not hide the marker; only clearing it does.
    DestroyNow(target->GetObject());
    Step();
    EXPECT_TRUE(marker.GetObject().IsActiveSelf());
    marker.SetTarget(nullptr);
    EXPECT_FALSE(marker.GetObject().IsActiveSelf());
}

TEST_F(MarkerTest, TheBordersMaterialFollowsThePlayerAndIsRestored)
{
    const auto& material = Store<Material>("border.json", R"({"type": "Material", "_shader": "shaders/unlit.glsl"})");
    SceneObject& border =
        Build(R"({"components": {"LineRenderer": {"_materials": ["border.json"]}, "MapBordersFX": {}}})");
    // This frame runs before there is a player, which the effect has to endure.
    Step();
    SpawnActor(Player, {2, 0, 3});
    Step();
    EXPECT_EQ(material.GetVector(library::ShaderHash::Position), Vector4(2, 0, 3, 0));

    // The material is a stored asset that outlives the border, so the property must be taken off
    // it again.
    DestroyNow(border);
    EXPECT_FALSE(material.HasProperty(library::ShaderHash::Position));
}

}  // namespace
}  // namespace battle
