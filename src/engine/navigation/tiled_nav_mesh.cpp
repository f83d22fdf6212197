/*
 * Lays a grid of voxel tiles over a volume and owns the Detour mesh that they fill. Construction
 * picks the solids' lowest point, fixes the grid, makes the tiles and then allocates an empty mesh
 * and its query. Polygons appear only when Apply passes holes and links to the tiles. A volume
 * without width, depth or solids leaves no tiles and a null mesh.
 */
#include "engine/navigation/tiled_nav_mesh.h"

#include "engine/core/error.h"
#include "engine/navigation/nav_settings.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <bit>
#include <utility>

namespace engine {
namespace {

// Detour's references have 22 bits for the tile and the polygon in it.
constexpr int MaxTiles = 1 << 12;
// These 10 bits and the 12 of MaxTiles use up the 22, so raising one means lowering the other.
constexpr int MaxPolygonsPerTile = 1 << 10;
constexpr int MaxSearchNodes = 4096;

NavGrid MakeGrid(const NavAgentType& settings, const Bounds& volume, float lowest)
{
    // Written as negated comparisons so that NaN fails too.
    if (!(settings.VoxelSize > 0.0f) || settings.TileSize < 1 || !(settings.Radius >= 0.0f))
        Fail("The agent type \"{}\" needs a voxel size and a tile size above 0, and a radius of 0 or more",
             settings.Name);

    // Origin and CellCount stay zero until they are worked out below. A radius of 0.5 with voxels
    // of 0.2 spans 3 cells, so the border is 6. The small amount taken off the cosine lets a slope
    // exactly at the limit pass despite rounding.
    NavGrid grid{.CellSize = settings.VoxelSize,
                 .CellHeight = 0.5f * settings.VoxelSize,
                 .TileSize = settings.TileSize,
                 .Border = CeilToInt(settings.Radius / settings.VoxelSize) + 3,
                 .Radius = settings.Radius,
                 .Height = settings.Height,
                 .Climb = settings.Climb,
                 .MinNormalY = std::cos(settings.Slope * DegreesToRadians) - 1e-4f};
    // Aligned with the world's origin, so that round coordinates, and the ground at 0, lie on cell boundaries.
    const Vector3 min(volume.Min().x, lowest - grid.CellSize, volume.Min().z);
    // Rounds downwards, also below zero: with cells of 0.2, -3.1 becomes -3.2. A cell is two cell
    // heights, so height 0 falls on a boundary as well.
    grid.Origin = glm::floor(min / grid.CellSize) * grid.CellSize;
    const Vector3 cells = (volume.Max() - grid.Origin) / grid.CellSize;
    grid.CellCount = {CeilToInt(cells.x), CeilToInt(cells.z)};
    return grid;
}

}  // namespace

// Detour allocates these objects itself, so they go back through its own functions and not through
// delete.
void TiledNavMesh::Free::operator()(dtNavMesh* mesh) const
{
    dtFreeNavMesh(mesh);
}

void TiledNavMesh::Free::operator()(dtNavMeshQuery* query) const
{
    dtFreeNavMeshQuery(query);
}

TiledNavMesh::TiledNavMesh(const NavAgentType& settings, std::span<const NavSource> sources, const Bounds& volume)
    : _solids(NavSolid::From(sources))
{
    if (!(volume.Extents.x > 0.0f && volume.Extents.z > 0.0f))
        return;
    // The voxels' heights start at the lowest solid in the volume. What lies outside, however deep, is clipped anyway.
    float lowest = Infinity;
    for (const NavSolid& solid : _solids) {
        // Only x and z are compared, so a solid above or below the volume still counts towards the
        // lowest point.
        if (solid.Max().x >= volume.Min().x && solid.Min().x <= volume.Max().x && solid.Max().z >= volume.Min().z &&
            solid.Min().z <= volume.Max().z)
            lowest = std::min(lowest, solid.Min().y);
    }
    if (lowest == Infinity)
        return;
    // Recast lets a span pass its area on to a taller one that was there first.
    std::ranges::stable_sort(_solids, {}, [](const NavSolid& solid) { return solid.Max().y; });
    _grid = MakeGrid(settings, volume, lowest);

    // Division rounded up: 100 cells in tiles of 32 give 99 / 32 + 1 = 4, the last one partly
    // outside the volume.
    _tileCount = (_grid.CellCount - 1) / _grid.TileSize + 1;
    // Widened before multiplying, since the product of two large counts could overflow an int and
    // slip under the limit.
    if (static_cast<std::int64_t>(_tileCount.x) * _tileCount.y > MaxTiles)
        Fail("A navigation mesh of {} x {} units needs more than {} tiles", volume.Size().x, volume.Size().z, MaxTiles);
    // Row by row with x running fastest, which OnGround relies on for its index. The solids must
    // not be reordered or reallocated from here on, because the tiles hold pointers to them.
    for (int z = 0; z < _tileCount.y; ++z) {
        for (int x = 0; x < _tileCount.x; ++x)
            _tiles.emplace_back(_grid, Vector2Int(x, z), _solids);
    }
    CreateDetourMesh();
}

void TiledNavMesh::CreateDetourMesh()
{
    // Detour's tile height is the extent in z, so square tiles pass the width twice. It takes its
    // tile bits from a power of two: 5 tiles reserve 8 places.
    const dtNavMeshParams params{.orig = {_grid.Origin.x, _grid.Origin.y, _grid.Origin.z},
                                 .tileWidth = _grid.TileWidth(),
                                 .tileHeight = _grid.TileWidth(),
                                 .maxTiles = static_cast<int>(std::bit_ceil(_tiles.size())),
                                 .maxPolys = MaxPolygonsPerTile};
    _mesh.reset(dtAllocNavMesh());
    _query.reset(dtAllocNavMeshQuery());
    // The mesh must be initialised before the query attaches to it; the short circuit skips the
    // query if that fails.
    if (dtStatusFailed(_mesh->init(&params)) || dtStatusFailed(_query->init(_mesh.get(), MaxSearchNodes)))
        Fail("There is no memory for the navigation mesh");
}

void TiledNavMesh::Apply(std::span<const NavHole> holes, std::span<const NavLink> links, int revision)
{
    // Stores the new revision while comparing the old one. The field starts at 0 and the world's
    // revision at 1, so the first call gets through.
    if (std::exchange(_revision, revision) == revision)
        return;
    for (NavTile& tile : _tiles)
        tile.Apply(holes, links, *_mesh);
}

Vector3 TiledNavMesh::OnGround(Vector3 point) const
{
    const Vector3 place = (point - _grid.Origin) / _grid.TileWidth();
    // A point on the far edge would index one tile too many: with 3 tiles of width 10, x = 30 from
    // the origin gives 3 and is held at 2. There must be at least one tile.
    const int x = Clamp(FloorToInt(place.x), 0, _tileCount.x - 1);
    const int z = Clamp(FloorToInt(place.z), 0, _tileCount.y - 1);
    return {point.x, _tiles[x + z * _tileCount.x].GroundHeight(point), point.z};
}

}  // namespace engine
