#pragma once

#include "engine/math/geometry.h"
#include "engine/navigation/nav_filter.h"
#include "engine/navigation/nav_path.h"
#include "engine/navigation/nav_solid.h"
#include "engine/navigation/nav_tile.h"

class dtNavMeshQuery;

namespace engine {

struct NavAgentType;

/// The contents of a NavMesh: its tiles, and the Detour mesh that they fill. Internal to this folder.
class TiledNavMesh {
public:
    struct Location {
        Vector3 Position;
        unsigned Polygon = 0;
    };

    TiledNavMesh() = default;
    /// Voxelises the sources. The polygons come with the first Apply.
    TiledNavMesh(const NavAgentType& settings, std::span<const NavSource> sources, const Bounds& volume);

    /// Rebuilds the tiles whose holes or links have changed. Free when it has seen this revision.
    void Apply(std::span<const NavHole> holes, std::span<const NavLink> links, int revision);

    std::optional<Location> FindNearest(Vector3 position, float maxDistance, const NavFilter& filter) const;
    /// `path` comes in empty and invalid.
    void FindPath(Location start, Location end, const NavFilter& filter, NavPath& path) const;

private:
    struct Free {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };

    void CreateDetourMesh();
    Vector3 OnGround(Vector3 point) const;

    NavGrid _grid{};
    Vector2Int _tileCount{0, 0};
    std::vector<NavSolid> _solids;
    std::vector<NavTile> _tiles;
    std::unique_ptr<dtNavMesh, Free> _mesh;  // null for an empty volume
    std::unique_ptr<dtNavMeshQuery, Free> _query;
    int _revision = 0;
};

}  // namespace engine
