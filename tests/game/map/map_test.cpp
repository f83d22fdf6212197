/*
 * Loads maps built from small amended assets and checks what loading makes of them: which map and
 * light an index selects, when navigation is ready, and how scenery is mirrored, combined or
 * thinned out. Assets are written before Boot, because the map is built from them there. Some
 * effects are there at once and others need a frame or two, which is why several tests step before
 * they look.
 */
#include "game/map/map.h"

#include "engine/physics/collider.h"
#include "engine/rendering/graphics.h"
#include "engine/rendering/mesh_renderer.h"
#include "game/game_resources.h"
#include "game/map/randomize_children.h"
#include "library/navigation/navigation.h"
#include "support/game/game_test.h"

#include <set>

namespace game {
namespace {

using namespace engine;

class MapTest : public support::GameTest {
protected:
    static bool HasNavMesh() { return library::Navigation::Instance().IsEnabled(); }
    // The path starts at the root of the current map and is looked up anew in each call, so it
    // follows a change of map.
    static SceneObject& Part(std::string_view path)
    {
        return Ref(Map::Current()->GetTransform().Find(path))->GetObject();
    }
};

TEST_F(MapTest, MapsAndTheirLightsRepeatEachByTheirOwnCount)
{
    WriteAsset("fog.json", R"({"components": {"EnvironmentLighting": {"Fog": true}}})");
    Amend("resources", R"("components": {"GameResources": {
        "_environments": ["fixture/light.json", "fixture/light.json", "fog.json"]}})");
    Boot();
    const int objects = Scene::ObjectCount();

    // Two maps and three lights: index 2 gives map 2 % 2 = 0 with light 2 % 3 = 2, the foggy one,
    // and index 3 gives map 1 with light 0.
    Map::Load(2);
    EXPECT_EQ(Map::Current()->Index(), 0);
    EXPECT_TRUE(Graphics::Environment().Fog);
    Map::Load(3);
    EXPECT_EQ(Map::Current()->Index(), 1);
    EXPECT_FALSE(Graphics::Environment().Fog);

    EXPECT_FALSE(HasNavMesh());
    Step(2);
    EXPECT_TRUE(HasNavMesh());
    // Two loads later the count is as before, so the replaced maps took all their objects with
    // them.
    EXPECT_EQ(Scene::ObjectCount(), objects);
}

TEST_F(MapTest, ASecondMapRemovesItselfAndLeavesTheFirstItsNavigation)
{
    Boot();
    const Ref<Map> first = Map::Current();
    const Ref<Map> second = Build<Map>(R"({"name": "Spare", "components": {"Map": {}}})");
    EXPECT_THROW(second->Index(), Error);
    Step();

    // The reference turns empty once its map is destroyed. Navigation is shared, so the going of
    // the spare map must not switch it off for the first.
    EXPECT_FALSE(second);
    EXPECT_EQ(Map::Current(), first.Get());
    EXPECT_TRUE(HasNavMesh());
}

TEST_F(MapTest, AMirroredMapFlipsItsRootsAndTheirBoxes)
{
    Amend("map", R"("components": {"Map": {"_isMirror": true, "_mirrorRoots": ["./Props"]}},
        "children": {"Props": {"scale": [2, 3, 1], "children": {
            "Rock": {"components": {"BoxCollider": {"_size": [3, 1, 2]}}}}}})");
    Boot();
    // The root's x scale becomes -1 whatever it was, here 2, while the box's x size is negated.
    // Scale times size thus stays positive: -1 * -3 = 3.
    EXPECT_EQ(Part("Props").GetTransform().LocalScale(), Vector3(-1, 3, 1));
    EXPECT_EQ(Part("Props/Rock").RequireComponent<BoxCollider>().Size(), Vector3(-3, 1, 2));
}

TEST_F(MapTest, OnlyStaticSceneryAndMarkedGroupsAreCombined)
{
    WriteAsset("prop.json", R"({"components": {"MeshRenderer": {
        "_mesh": "models/cubes/cube.glb#Body", "_materials": ["materials/toon.json"]}}})");
    Amend("map", R"("children": {"Rock": {"extends": "prop.json", "static": true}, "Flag": {"extends": "prop.json"},
        "Grove": {"components": {"CombineMeshes": {}}, "children": {"Tree": {"extends": "prop.json"}}}})");
    Boot();
    // The three objects share one mesh and material, so only the static flag or the group above
    // them can make the difference. Tree is not static itself.
    EXPECT_TRUE(Part("Rock").RequireComponent<MeshRenderer>().IsCombined());
    EXPECT_FALSE(Part("Flag").RequireComponent<MeshRenderer>().IsCombined());
    EXPECT_TRUE(Part("Grove/Tree").RequireComponent<MeshRenderer>().IsCombined());
}

TEST_F(MapTest, TheWallsBarHidesWhileTheBattleIsPaused)
{
    Amend("wall", R"("components": {"Wall": {"_healthBar": "./Bar"}},
        "children": {"Bar": {"extends": "Prefabs/Bars/wall.json"}})");
    Boot();
    // The pause is set by hand, and Play has to lift it for the bar to return.
    GetBattle().SetIsPaused(true);
    EXPECT_FALSE(Part("Wall/Bar").IsActiveSelf());
    Play();
    EXPECT_TRUE(Part("Wall/Bar").IsActiveSelf());
}

TEST_F(MapTest, RandomizeChildrenKeepsAnyOneChild)
{
    Make<RandomizeChildren>();
    const SceneObject& group = Store(R"({"components": {"RandomizeChildren": {}},
        "children": {"Oak": {"active": false}, "Fir": {}, "Rock": {"active": false}}})");

    std::set<std::string> kept;
    // If the choice is even, 30 copies miss one of the three children with a chance of about 3 *
    // (2/3)^30, or 1 in 64,000. Two of the children start inactive, so the kept one must also be
    // switched on.
    for (int i = 0; i < 30; ++i) {
        const Transform& copy = Instantiate(group).GetTransform();
        Step();
        ASSERT_EQ(copy.ChildCount(), 1);
        EXPECT_TRUE(copy.Child(0).GetObject().IsActiveSelf());
        kept.insert(copy.Child(0).GetObject().Name());
    }
    EXPECT_EQ(kept.size(), 3u);
}

}  // namespace
}  // namespace game
