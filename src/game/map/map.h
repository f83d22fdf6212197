#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Sprite;
}

namespace game {

class PlayerGrid;
class Wall;

/// The playfield, with the grid, the wall and the levels below it. There is one at a time, until Load replaces it.
class Map final : public engine::Component {
public:
    /// Null before the first has been loaded.
    static Map* Current();
    /// Throws when there is none.
    static Map& RequireCurrent();
    /// Indices past the last map start again at the first.
    static void Load(int mapIndex);

    /// The object's name, which is a number, less 1.
    int Index() const;
    /// -1 for the first map of a run.
    int PreviousMapIndex() const { return _previousMapIndex; }
    void SetPreviousMapIndex(int index) { _previousMapIndex = index; }

    // These two throw when the map has none.
    Wall& GetWall() const;
    PlayerGrid& Grid() const;
    engine::Sprite* Icon() const;
    engine::Collider* EntranceCollider() const;

    /// Builds the navigation mesh in the next frame.
    void Refresh();

    static void Describe(engine::TypeBuilder<Map>& type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Initialize();
    engine::Routine BuildNavMesh();

    engine::Ref<engine::Sprite> _icon;
    engine::Ref<engine::Collider> _entranceCollider;
    std::vector<engine::Ref<engine::Transform>> _mirrorRoots;
    bool _isMirror = false;

    engine::Ref<Wall> _wall;
    engine::Ref<PlayerGrid> _grid;
    engine::RoutineHandle _navMeshBuild;
    mutable int _index = -1;
    int _previousMapIndex = -1;
};

}  // namespace game
