/*
 * Swaps one map for the next and readies the new one as it wakes. Load destroys the current map
 * and instantiates its successor, whose OnCreate mirrors it if asked, combines the static scenery,
 * queues the navigation build and then claims the per-engine slot that Current reads. Wall and
 * grid are looked up last, so GetWall and Grid need a map that has woken.
 */
#include "game/map/map.h"

#include "battle/layer.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "engine/rendering/renderer.h"
#include "engine/rendering/sprite.h"
#include "engine/rendering/static_combiner.h"
#include "game/fx/environment_lighting.h"
#include "game/game_resources.h"
#include "game/map/wall.h"
#include "game/player_grid.h"
#include "library/navigation/navigation.h"

#include <charconv>

namespace game {

using namespace engine;
using library::Navigation;

namespace {

Ref<Map>& CurrentMap()
{
    return PerEngine<Ref<Map>>();
}

template <class T>
T& EntryFor(int mapIndex, const GameResources::List<T>& originals)
{
    // With 5 originals, index 7 gives entry 2. An empty list skips the modulo, which would divide
    // by zero, and leaves the index to At.
    return *At(originals, originals.empty() ? mapIndex : mapIndex % Count(originals));
}

void Mirror(Transform& root)
{
    // A box of size (2, 1, 1) becomes (-2, 1, 1), so that under the scale of -1 its width comes
    // out at 2 again.
    root.SetLocalScale({-1.0f, root.LocalScale().y, root.LocalScale().z});
    for (const Ref<BoxCollider>& box : root.GetObject().GetComponentsInChildren<BoxCollider>())
        box->SetSize(box->Size() * Vector3(-1.0f, 1.0f, 1.0f));
}

}  // namespace

void Map::Describe(TypeBuilder<Map>& type)
{
    type.Field("_icon", &Map::_icon);
    type.Field("_entranceCollider", &Map::_entranceCollider);
    type.Field("_mirrorRoots", &Map::_mirrorRoots);
    type.Field("_isMirror", &Map::_isMirror);
}

Map* Map::Current()
{
    return CurrentMap().Get();
}

Map& Map::RequireCurrent()
{
    return *CurrentMap();
}

void Map::Load(int mapIndex)
{
    // The old map must be gone before the next one wakes, because OnCreate discards a map that
    // finds another one current.
    if (const Map* current = Current())
        DestroyNow(current->GetObject());

    const GameResources& resources = GameResources::Instance();
    const Map& map = Instantiate(EntryFor(mapIndex, resources.Maps()));
    Instantiate(EntryFor(mapIndex, resources.Environments()), &map.GetTransform());
}

int Map::Index() const
{
    // Parsed on first use and then cached; a negative value means not yet. "12" gives 11, while
    // "12a" fails because the parse must reach the end.
    if (_index < 0) {
        const char* end = Name().data() + Name().size();
        int number = 0;
        const std::from_chars_result parsed = std::from_chars(Name().data(), end, number);
        if (parsed.ec != std::errc() || parsed.ptr != end)
            Fail("A map's name must be its number, and \"{}\" is none", Name());
        _index = number - 1;
    }
    return _index;
}

Wall& Map::GetWall() const
{
    return *_wall;
}

PlayerGrid& Map::Grid() const
{
    return *_grid;
}

Sprite* Map::Icon() const
{
    return _icon.Get();
}

Collider* Map::EntranceCollider() const
{
    return _entranceCollider.Get();
}

void Map::Refresh()
{
    // A build still waiting for its frame serves later calls too.
    if (!_navMeshBuild.IsRunning())
        _navMeshBuild = StartRoutine(BuildNavMesh());
}

Routine Map::BuildNavMesh()
{
    // By then the scenery that was discarded as the map woke has gone.
    co_await NextStep();
    Navigation& navigation = Navigation::Instance();
    navigation.Clear();
    navigation.Build(GetTransform(), battle::Layer::MaskNavMeshBuilding());
}

void Map::Initialize()
{
    // Mirroring comes first, so that the combiner finds the scenery in its final place.
    if (_isMirror) {
        for (const Ref<Transform>& root : _mirrorRoots)
            Mirror(*root);
    }

    std::vector<Ref<SceneObject>> scenery;
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>()) {
        SceneObject& object = renderer->GetObject();
        // Compares with the last entry only, which suffices while the renderers of one object are
        // listed together.
        if (object.IsStatic() && (scenery.empty() || scenery.back().Get() != &object))
            scenery.emplace_back(object);
    }
    StaticCombiner::Combine(scenery, GetObject());
}

void Map::OnCreate()
{
    if (Current()) {
        Destroy(GetObject());
        return;
    }

    Initialize();
    Refresh();
    CurrentMap() = this;
    _wall = GetComponentInChildren<Wall>();
    _grid = GetComponentInChildren<PlayerGrid>();
}

void Map::OnDestroy()
{
    // A map discarded in OnCreate is not the current one, so its end leaves the mesh in use alone.
    if (Current() == this && Navigation::HasInstance())
        Navigation::Instance().Clear();
}

}  // namespace game
