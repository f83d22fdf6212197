/*
 * Builds and activates navigation meshes, and answers position and path queries against the active
 * ones. A query goes through the world's list, skips other agent types, and refreshes a mesh's
 * tiles before it searches them. Building, activating and deactivating raise the world's revision,
 * which tells holders of old paths to plan again.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/navigation/nav_world.h"
#include "engine/navigation/tiled_nav_mesh.h"

namespace engine {
namespace {

struct Nearest {
    TiledNavMesh* Tiles = nullptr;
    TiledNavMesh::Location Location;
};

// A hit shrinks `maxDistance` to its own distance, so later meshes are searched no further out:
// after a hit at 3 units, one at 2 replaces it. Without any hit, `Tiles` stays null.
Nearest FindNearest(Vector3 position, float maxDistance, const NavFilter& filter)
{
    NavWorld& world = NavWorld::Get();
    Nearest nearest;
    for (const NavWorld::ActiveMesh& mesh : world.Meshes) {
        if (mesh.AgentType != filter.AgentType)
            continue;
        world.Refresh(*mesh.Tiles);
        if (const auto location = mesh.Tiles->FindNearest(position, maxDistance, filter)) {
            nearest = {mesh.Tiles.get(), *location};
            maxDistance = Distance(position, location->Position);
        }
    }
    return nearest;
}

}  // namespace

void NavMeshHandle::Deactivate()
{
    NavWorld& world = NavWorld::Get();
    // A second call finds no entry and leaves the revision alone, so it causes no needless
    // planning.
    if (std::erase_if(world.Meshes, [this](const NavWorld::ActiveMesh& mesh) { return mesh.HandleId == _id; }) > 0)
        ++world.Revision;
}

NavMesh::NavMesh(int agentType) : _agentType(agentType), _tiles(std::make_shared<TiledNavMesh>()) {}

// Assigns into the shared tiles, so activations made earlier show the new contents.
void NavMesh::Build(const NavAgentType& settings, std::span<const NavSource> sources, const Bounds& volume)
{
    *_tiles = TiledNavMesh(settings, sources, volume);
    NavWorld& world = NavWorld::Get();
    ++world.Revision;
    world.Refresh(*_tiles);
}

NavMeshHandle NavMesh::Activate() const
{
    NavWorld& world = NavWorld::Get();
    world.Meshes.push_back({++world.LastHandleId, _agentType, _tiles});
    ++world.Revision;
    return NavMeshHandle(world.LastHandleId);
}

bool NavMesh::Sample(Vector3 position, float maxDistance, const NavFilter& filter, NavHit& hit)
{
    const auto [tiles, location] = FindNearest(position, maxDistance, filter);
    hit = tiles ? NavHit{location.Position, Distance(position, location.Position)} : NavHit();
    return tiles != nullptr;
}

bool NavMesh::FindPath(Vector3 from, Vector3 to, const NavFilter& filter, NavPath& path)
{
    path.Status = NavPathStatus::Invalid;
    path.Corners.clear();
    path.LinkStarts.clear();

    // The end is then sought in the mesh where the start was found, since a path cannot cross
    // between meshes.
    const auto [tiles, start] = FindNearest(from, SnapDistance, filter);
    if (!tiles)
        return false;
    if (const auto end = tiles->FindNearest(to, SnapDistance, filter))
        tiles->FindPath(start, *end, filter, path);
    return path.Status != NavPathStatus::Invalid;
}

}  // namespace engine
