/*
 * Builds a simple scene in code and bakes the navigation from it. The constructor lays the ground
 * under one root object, walls and slow patches are added under the same root, and Build hands
 * that whole tree to the shared Navigation. Call Build after the last change to the map, since
 * what is added later is not in the result. Walkers stay outside the tree.
 */
#pragma once

#include "engine/data/assets.h"
#include "engine/physics/character_controller.h"
#include "engine/rendering/mesh_renderer.h"
#include "library/navigation/character_controller_navigator.h"
#include "library/navigation/navigation.h"

namespace support {

/// Flat ground round the origin, to put walls and walkers on.
class NavMap {
public:
    explicit NavMap(float width = 30.0f, float depth = 30.0f) : _root(engine::SceneObject::Create("Map"))
    {
        // The box is 1 thick and centred at -0.5, which puts its top at y = 0, level with the
        // patch.
        AddBox({0.0f, -0.5f, 0.0f}, {width, 1.0f, depth}, "Terrain.Ground");
        AddPatch({0.0f, 0.0f, 0.0f}, width, depth);
    }

    engine::Transform& Root() const { return _root->GetTransform(); }

    engine::SceneObject& AddWall(float x, float z, float width, float depth)
    {
        // Centred at half its height of 2, so that it stands on the ground.
        return AddBox({x, 1.0f, z}, {width, 2.0f, depth}, "ObstaclePhysic.High");
    }

    void AddSlowGround(float x, float z, float width, float depth)
    {
        // The patch has the same layer and height as the normal ground; only its place in this
        // list sets it apart for Build.
        _slowGround.emplace_back(AddPatch({x, 0.0f, z}, width, depth));
    }

    void Build() const
    {
        library::Navigation& navigation = library::Navigation::Instance();
        // Drops the earlier result first, so Build can be called again after the map has changed.
        navigation.Clear();
        navigation.Build(Root(),
                         engine::Layers::MaskOf({"Terrain.Ground", "ObstaclePhysic.High", "ObstaclePhysic.Pit"}),
                         _slowGround);
    }

    static library::CharacterControllerNavigator& AddWalker(engine::Vector3 position,
                                                            std::string_view layer = "CharacterPhysic.Default")
    {
        // No parent, so that Build does not get the walker as part of the map.
        engine::SceneObject& object = Place("Walker", position, layer, nullptr);
        object.AddComponent<engine::CharacterController>();
        return object.AddComponent<library::CharacterControllerNavigator>();
    }

private:
    static engine::SceneObject& Place(std::string name, engine::Vector3 position, std::string_view layer,
                                      engine::Transform* parent)
    {
        engine::SceneObject& object = engine::SceneObject::Create(std::move(name), parent);
        object.SetLayer(engine::Layers::IndexOf(layer));
        object.GetTransform().SetPosition(position);
        return object;
    }

    engine::SceneObject& AddBox(engine::Vector3 center, engine::Vector3 size, std::string_view layer)
    {
        engine::SceneObject& object = Place("Box", center, layer, &Root());
        object.AddComponent<engine::BoxCollider>().SetSize(size);
        return object;
    }

    engine::MeshRenderer& AddPatch(engine::Vector3 center, float width, float depth)
    {
        const float x = 0.5f * width;
        const float z = 0.5f * depth;
        engine::Mesh& mesh = engine::Assets::Create<engine::Mesh>();
        // The corners lie round the object's own origin: a width of 4 and a depth of 2 give x = ±2
        // and z = ±1. Both triangles run in the order whose edge cross product points up, along
        // +y.
        mesh.SetVertices(std::vector<engine::Vector3>{{-x, 0.0f, -z}, {-x, 0.0f, z}, {x, 0.0f, z}, {x, 0.0f, -z}});
        mesh.SetTriangles(std::array{0, 1, 2, 0, 2, 3});
        auto& renderer = Place("Patch", center, "Terrain.Ground", &Root()).AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(&mesh);
        return renderer;
    }

    engine::Ref<engine::SceneObject> _root;
    std::vector<engine::Ref<engine::MeshRenderer>> _slowGround;
};

}  // namespace support
