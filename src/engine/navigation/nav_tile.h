#pragma once

#include "engine/navigation/nav_world.h"

#include <memory>
#include <span>
#include <vector>

class dtNavMesh;
struct rcCompactHeightfield;

namespace engine {

class NavSolid;

/// The voxel grid that all tiles of a mesh share, and the agent's measures.
struct NavGrid {
    Vector3 Origin;
    float CellSize;
    float CellHeight;
    Vector2Int CellCount;  ///< Of the build volume, in x and z.
    int TileSize;          ///< In cells.
    int Border;            ///< Cells by which a tile looks into its neighbours, so that their edges meet.
    float Radius;
    float Height;
    float Climb;
    float MinNormalY;  ///< Of walkable ground.

    float TileWidth() const { return static_cast<float>(TileSize) * CellSize; }
};

/// One square of a navigation mesh. It keeps its walkable voxels, so carving only has to redo the polygons.
class NavTile {
public:
    /// `solids` must outlive the tile.
    NavTile(const NavGrid& grid, Vector2Int place, std::span<const NavSolid> solids);

    /// Puts its polygons into `mesh`, unless the holes and links that concern it are what they were last time.
    void Apply(std::span<const NavHole> holes, std::span<const NavLink> links, dtNavMesh& mesh);
    /// The height of the source geometry at a point of the mesh, which voxels only approximate.
    float GroundHeight(Vector3 point) const;

private:
    struct FreeVoxels {
        void operator()(rcCompactHeightfield* voxels) const;
    };

    bool Overlaps(Vector3 min, Vector3 max) const;
    void Voxelize();
    void Erode();
    void Carve();
    void BuildPolygons(dtNavMesh& mesh);

    NavGrid _grid;
    Vector2Int _place;
    Vector3 _min;  // with the border
    Vector3 _max;
    std::vector<const NavSolid*> _solids;
    std::unique_ptr<rcCompactHeightfield, FreeVoxels> _voxels;  // null when nothing is there
    std::vector<unsigned char> _uncarvedAreas;
    std::vector<NavHole> _holes;
    std::vector<NavLink> _links;
    bool _hasSlopes = false;
    bool _isBuilt = false;
};

}  // namespace engine
