/*
 * Checks two components that change how a scene is drawn: one fills the global graphics
 * environment, the other swaps materials on the renderer of the object it is built under. Both act
 * while their object is being built, so the results are read straight after Build, without a step.
 */
#include "engine/rendering/graphics.h"
#include "engine/rendering/mesh_renderer.h"
#include "game/register.h"
#include "support/engine_test.h"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;

class EnvironmentTest : public support::EngineTest {
protected:
    EnvironmentTest() : EngineTest(RegisterGame) {}

    static Ref<Material> Shipped(std::string_view name)
    {
        return Assets::Load<Material>(fmt::format("materials/{}.json", name));
    }
};

TEST_F(EnvironmentTest, TheNewestLightingReplacesEverySetting)
{
    Build(R"({"components": {"EnvironmentLighting": {"Fog": true, "FogMode": "Linear", "FogEndDistance": 90}}})");
    EXPECT_EQ(Graphics::Environment().FogFalloff, FogMode::Linear);
    EXPECT_EQ(Graphics::Environment().FogEnd, 90.0f);

    // Names nothing but a color, so fog must fall back to off and its end to 0 instead of keeping
    // the 90 from the first object.
    Build(R"({"components": {"EnvironmentLighting": {"AmbientGroundColor": "#ff0000"}}})");
    EXPECT_FALSE(Graphics::Environment().Fog);
    EXPECT_EQ(Graphics::Environment().FogEnd, 0.0f);
    EXPECT_EQ(Graphics::Environment().AmbientGround, Colors::Red);
}

TEST_F(EnvironmentTest, OverridesReachActiveSiblingsAndChangeNothingWhenAnOriginalRepeats)
{
    // The toon material fills slots 0 and 2, so each match has to be replaced, not just the first.
    // The inactive child holds it too and must keep it.
    SceneObject& map = Build(R"({"components": {"MeshRenderer": {
            "_materials": ["materials/toon.json", "materials/sprite.json", "materials/toon.json"]}},
        "children": {"Off": {"active": false, "components": {"MeshRenderer": {"_materials": ["materials/toon.json"]}}}}})");
    // The second entry gives no "New", which empties the slot of its original.
    const auto addOverrides = [&](std::string_view second) {
        Build(fmt::format(R"({{"components": {{"EnvironmentOverrides": {{"_overrides": [
            {{"Original": "materials/toon.json", "New": "materials/unlit.json"}}, {{"Original": "{}"}}]}}}}}})",
                          second),
              &map.GetTransform());
    };
    const auto& renderer = map.RequireComponent<MeshRenderer>();

    // With toon named twice the build throws, and the first pair, valid by itself, must not have
    // been applied either.
    EXPECT_ANY_THROW(addOverrides("materials/toon.json"));
    EXPECT_EQ(Shipped("toon"), renderer.SharedMaterial());

    addOverrides("materials/sprite.json");
    EXPECT_THAT(renderer.SharedMaterials(), ElementsAre(Shipped("unlit"), Ref<Material>(), Shipped("unlit")));
    EXPECT_EQ(Shipped("toon"),
              map.GetTransform().Child(0).GetObject().RequireComponent<MeshRenderer>().SharedMaterial());
}

}  // namespace
}  // namespace game
