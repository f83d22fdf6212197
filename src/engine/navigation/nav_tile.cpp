/*
 * Builds one square tile of a navigation mesh with Recast and hands it to Detour. The constructor
 * does the costly part once: it picks the solids that touch the tile, turns them into voxels and
 * keeps walkable ground clear of walls and drops. `Apply` may then run again and again; it
 * restores the saved areas, cuts the holes and replaces the tile, but just when the holes or links
 * that touch it have changed. A tile without walkable ground has no voxels, and `Apply` leaves the
 * mesh alone.
 */
#include "engine/navigation/nav_tile.h"

#include "engine/core/error.h"
#include "engine/navigation/nav_solid.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <ranges>

namespace engine {
namespace {

constexpr float MinIslandArea = 1.0f;  // square units
// Recast merges regions smaller than this into a neighbour where it can.
constexpr int MergedRegionCells = 400;
constexpr float MaxEdgeError = 0.9f;  // cells; below one, so that an outline never cuts a whole cell off the clearance
constexpr float MaxEdgeLength = 8.0f;
constexpr float DetailSpacing = 4.0f;  // cells
/// Keeps what merely touches a cell's side, or the cell above, out of it.
constexpr float Inset = 0.01f;  // cells

// Recast keeps area 0 for what is not walkable.
unsigned char ToVoxelArea(int area)
{
    // Area 0 becomes 1. `WritePolygons` takes the one off again.
    return static_cast<unsigned char>(area + 1);
}

unsigned short FlagsOf(int area)
{
    // The same bit that the area has in a filter's mask. Sixteen areas just fill the type.
    return static_cast<unsigned short>(1u << area);
}

void Require(bool succeeded, std::string_view step)
{
    if (!succeeded)
        Fail("The navigation mesh could not be built: {} failed", step);
}

/// Makes `kept` the items that pass the test, and says whether that changed it.
template <class T, class Test>
bool Select(std::span<const T> items, Test test, std::vector<T>& kept)
{
    auto selected = items | std::views::filter(test);
    // The order counts too: the same items in another order are a change.
    if (std::ranges::equal(selected, kept))
        return false;
    kept.assign(selected.begin(), selected.end());
    return true;
}

/// The links of a tile, in the parallel arrays that Detour takes.
struct LinkArrays {
    LinkArrays(std::span<const NavLink> links, float radius) : Radii(links.size(), radius)
    {
        for (const NavLink& link : links) {
            Ends.insert(Ends.end(), {link.Start.x, link.Start.y, link.Start.z, link.End.x, link.End.y, link.End.z});
            Flags.push_back(FlagsOf(link.Area));
            Areas.push_back(static_cast<unsigned char>(link.Area));
            Directions.push_back(link.IsTwoWay ? DT_OFFMESH_CON_BIDIR : 0);
        }
    }

    // Hands over bare pointers, so this object must live until the tile data is packed.
    void WriteTo(dtNavMeshCreateParams& params) const
    {
        params.offMeshConVerts = Ends.data();
        params.offMeshConRad = Radii.data();
        params.offMeshConFlags = Flags.data();
        params.offMeshConAreas = Areas.data();
        params.offMeshConDir = Directions.data();
        params.offMeshConCount = Count(Radii);
    }

    std::vector<float> Radii;
    std::vector<float> Ends;
    std::vector<unsigned short> Flags;
    std::vector<unsigned char> Areas;
    std::vector<unsigned char> Directions;
};

void WritePolygons(rcPolyMesh& polygons, dtNavMeshCreateParams& params)
{
    // Area 2 arrives as voxel area 3, is set back to 2 and gets flag 4. This changes the mesh in
    // place, so it must run once.
    for (int i = 0; i < polygons.npolys; ++i)
        polygons.flags[i] = FlagsOf(--polygons.areas[i]);
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    params.cs = polygons.cs;
    params.ch = polygons.ch;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
}

void WriteDetail(const rcPolyMeshDetail& detail, dtNavMeshCreateParams& params)
{
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
}

}  // namespace

void NavTile::FreeVoxels::operator()(rcCompactHeightfield* voxels) const
{
    rcFreeCompactHeightfield(voxels);
}

NavTile::NavTile(const NavGrid& grid, Vector2Int place, std::span<const NavSolid> solids) : _grid(grid), _place(place)
{
    // The border is part of the field. With 64 cells and a border of 4, tile 1 starts at cell 60
    // and is 72 cells wide.
    const Vector2 firstCell(place * grid.TileSize - grid.Border);
    const float width = static_cast<float>(grid.TileSize + 2 * grid.Border) * grid.CellSize;
    _min = grid.Origin + Vector3(firstCell.x, 0.0f, firstCell.y) * grid.CellSize;
    _max = _min + Vector3(width, 0.0f, width);

    for (const NavSolid& solid : solids) {
        if (Overlaps(solid.Min(), solid.Max())) {
            // Keeps a pointer for `GroundHeight`, so the solids must stay in place for as long as
            // the tile lives.
            _solids.push_back(&solid);
            _max.y = std::max(_max.y, solid.Max().y + grid.CellHeight);
        }
    }
    if (_solids.empty())
        return;
    Voxelize();
    if (!_voxels)
        return;
    Erode();
    // Taken after erosion and before any carving, so that holes can later go without new voxels.
    _uncarvedAreas.assign(_voxels->areas, _voxels->areas + _voxels->spanCount);
}

// Height is ignored, and a shared edge counts as overlap.
bool NavTile::Overlaps(Vector3 min, Vector3 max) const
{
    return max.x >= _min.x && min.x <= _max.x && max.z >= _min.z && min.z <= _max.z;
}

void NavTile::Voxelize()
{
    rcContext context(false);
    const int width = _grid.TileSize + 2 * _grid.Border;
    rcHeightfield field;
    Require(rcCreateHeightfield(&context, field, width, width, &_min.x, &_max.x, _grid.CellSize, _grid.CellHeight),
            "voxelising");

    const Vector2Int firstCell = _place * _grid.TileSize - _grid.Border;
    // Cells outside the grid stay empty, so the outer edge of the volume is eroded like a drop. If
    // the field starts at cell -4, filling begins at its cell 4; if it starts at 60 in a grid of
    // 100, it ends at 39.
    const Vector2Int lowest = glm::max(-firstCell, 0);
    const Vector2Int highest = glm::min(_grid.CellCount - firstCell, width) - 1;
    const auto cellOf = [&](Vector3 point) {
        return Vector2Int(FloorToInt((point.x - _min.x) / _grid.CellSize),
                          FloorToInt((point.z - _min.z) / _grid.CellSize));
    };

    bool hasGround = false;
    for (const NavSolid* solid : _solids) {
        const Vector2Int from = glm::max(cellOf(solid->Min()), lowest);
        const Vector2Int to = glm::min(cellOf(solid->Max()), highest);
        for (int z = from.y; z <= to.y; ++z) {
            for (int x = from.x; x <= to.x; ++x) {
                const Vector2 center = (Vector2(x, z) + 0.5f) * _grid.CellSize;
                const auto column =
                    solid->ColumnAt(_min.x + center.x, _min.z + center.y, (0.5f - Inset) * _grid.CellSize);
                if (!column)
                    continue;
                // Rounds outwards, less the inset: a top at 2.005 cells gives 2, one at 2.02 gives
                // 3. At least one voxel remains, so flat triangles and ground at the very bottom
                // still make a span.
                const int top =
                    Clamp(CeilToInt((column->Top - _min.y) / _grid.CellHeight - Inset), 1, RC_SPAN_MAX_HEIGHT);
                const int bottom = Clamp(FloorToInt((column->Bottom - _min.y) / _grid.CellHeight + Inset), 0, top - 1);
                const bool isWalkable = column->TopNormalY >= _grid.MinNormalY;
                hasGround |= isWalkable;
                // Set for walkable ground more than about a degree off level. It widens the
                // erosion in height and turns on the detail mesh.
                _hasSlopes |= isWalkable && column->TopNormalY < 0.9999f;
                // Solids too steep to walk on are added as well, since they block. Where tops
                // differ by one voxel or less, Recast keeps the higher area number.
                Require(rcAddSpan(&context, field, x, z, static_cast<unsigned short>(bottom),
                                  static_cast<unsigned short>(top),
                                  isWalkable ? ToVoxelArea(solid->Area()) : RC_NULL_AREA, 1),
                        "voxelising");
            }
        }
    }
    if (!hasGround)
        return;

    // Rounded against the agent: with voxels 0.3 high, a height of 2 needs 7 free voxels and a
    // climb of 0.4 allows 1.
    const int height = CeilToInt(_grid.Height / _grid.CellHeight);
    const int climb = FloorToInt(_grid.Climb / _grid.CellHeight);
    // Must come before compacting, which drops spans that are not walkable. Ground under a low
    // ceiling then counts as missing, and `Erode` keeps clear of it.
    rcFilterWalkableLowHeightSpans(&context, height, field);
    _voxels.reset(rcAllocCompactHeightfield());
    Require(rcBuildCompactHeightfield(&context, height, climb, field, *_voxels), "compacting");
}

// Recast's own erosion counts steps between cells, and leaves corners nearer to a wall's corner than the radius. A
// character that steers at one would never reach it. This one measures the true gap.
void NavTile::Erode()
{
    rcCompactHeightfield& voxels = *_voxels;
    // In cells. A radius of 0.5 with cells of 0.25 gives 1.99, so a cell whose gap is exactly 2 is
    // kept.
    const float radius = _grid.Radius / _grid.CellSize - Inset;
    const int reach = CeilToInt(radius);
    const float risePerCell = _grid.CellSize / _grid.CellHeight;

    const auto clearAround = [&](int blockedX, int blockedZ, int y) {
        for (int z = std::max(blockedZ - reach, 0); z <= std::min(blockedZ + reach, voxels.height - 1); ++z) {
            for (int x = std::max(blockedX - reach, 0); x <= std::min(blockedX + reach, voxels.width - 1); ++x) {
                // Measured between the nearest sides of the two cells: direct neighbours have gap
                // 0, and a cell two over and two up has 1.41.
                const float gap =
                    Length(Vector2(std::max(std::abs(x - blockedX) - 1, 0), std::max(std::abs(z - blockedZ) - 1, 0)));
                if (gap >= radius)
                    continue;
                // Clears just the spans near the blocked height, so that floors above and below
                // survive. On slopes the allowance grows with the gap, as steeply as 45 degrees.
                const float maxRise =
                    static_cast<float>(voxels.walkableClimb) + (_hasSlopes ? gap * risePerCell : 0.0f);
                const rcCompactCell& cell = voxels.cells[x + z * voxels.width];
                for (int i = cell.index; i < cell.index + cell.count; ++i) {
                    if (static_cast<float>(std::abs(voxels.spans[i].y - y)) <= maxRise)
                        voxels.areas[i] = RC_NULL_AREA;
                }
            }
        }
    };

    // The outermost ring is skipped, because its outer sides are unconnected merely where the
    // field ends. Clearing areas leaves the connections alone, so the order of the cells does not
    // matter.
    for (int z = 1; z < voxels.height - 1; ++z) {
        for (int x = 1; x < voxels.width - 1; ++x) {
            const rcCompactCell& cell = voxels.cells[x + z * voxels.width];
            for (int i = cell.index; i < cell.index + cell.count; ++i) {
                for (int side = 0; side < 4; ++side) {
                    // A side is unconnected where the neighbour has no ground, or none within the
                    // climb and with enough headroom.
                    if (rcGetCon(voxels.spans[i], side) == RC_NOT_CONNECTED)
                        clearAround(x + rcGetDirOffsetX(side), z + rcGetDirOffsetY(side), voxels.spans[i].y);
                }
            }
        }
    }
}

// Both selections run before the test, so that neither list is left out of date when the other has
// changed.
void NavTile::Apply(std::span<const NavHole> holes, std::span<const NavLink> links, dtNavMesh& mesh)
{
    if (!_voxels)
        return;
    // The border is wider than the agent's radius, so a hole that reaches the tile proper overlaps it.
    const bool holesChanged = Select(
        holes, [this](const NavHole& hole) { return Overlaps(hole.Foot - hole.Radius, hole.Foot + hole.Radius); },
        _holes);
    const bool linksChanged = Select(
        links, [this](const NavLink& link) { return Overlaps(link.Start, link.Start) || Overlaps(link.End, link.End); },
        _links);
    // The first call must build even with no holes or links, when both selections report no
    // change.
    if (_isBuilt && !holesChanged && !linksChanged)
        return;

    _isBuilt = true;
    // Detour refuses a tile where one already lies. It also frees the old data, which it was given
    // to own.
    if (const dtTileRef old = mesh.getTileRefAt(_place.x, _place.y, 0))
        mesh.removeTile(old, nullptr, nullptr);
    Carve();
    BuildPolygons(mesh);
}

void NavTile::Carve()
{
    rcContext context(false);
    // Starts from the uncarved ground, so that areas under removed holes come back.
    std::ranges::copy(_uncarvedAreas, _voxels->areas);
    for (const NavHole& hole : _holes) {
        // Cells go by their centres, so half a cell more keeps their corners clear too.
        const float radius = hole.Radius + _grid.Radius + 0.5f * _grid.CellSize;
        // The foot goes down by the climb and the height grows by as much, so the top stays put: a
        // hole from 0 to 2 with a climb of 0.4 marks -0.4 to 2. Ground a step below the foot is
        // cut too.
        const Vector3 foot = hole.Foot + Vectors::Down * _grid.Climb;
        rcMarkCylinderArea(&context, &foot.x, radius, hole.Height + _grid.Climb, RC_NULL_AREA, *_voxels);
    }
}

void NavTile::BuildPolygons(dtNavMesh& mesh)
{
    rcContext context(false);
    // With cells of 0.25, one square unit is 16 cells.
    const int minIslandCells = CeilToInt(MinIslandArea / (_grid.CellSize * _grid.CellSize));
    // The regions are grown from these distances, so this has to follow carving and precede
    // partitioning.
    Require(rcBuildDistanceField(&context, *_voxels), "measuring");
    Require(rcBuildRegions(&context, *_voxels, _grid.Border, minIslandCells, MergedRegionCells), "partitioning");

    const std::unique_ptr<rcContourSet, decltype(&rcFreeContourSet)> outlines(rcAllocContourSet(), rcFreeContourSet);
    Require(rcBuildContours(&context, *_voxels, MaxEdgeError, CeilToInt(MaxEdgeLength / _grid.CellSize), *outlines),
            "outlining");
    // Everything may have been carved away. The old tile is already gone, so the place stays
    // empty.
    if (outlines->nconts == 0)
        return;
    const std::unique_ptr<rcPolyMesh, decltype(&rcFreePolyMesh)> polygons(rcAllocPolyMesh(), rcFreePolyMesh);
    Require(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *polygons), "making polygons");
    if (polygons->npolys == 0)
        return;

    dtNavMeshCreateParams params{};
    // `params` points into this and into `polygons`, so both must last until the data is packed.
    const std::unique_ptr<rcPolyMeshDetail, decltype(&rcFreePolyMeshDetail)> detail(rcAllocPolyMeshDetail(),
                                                                                    rcFreePolyMeshDetail);
    // On level ground the fields stay null, and Detour triangulates the polygons itself.
    if (_hasSlopes) {
        Require(rcBuildPolyMeshDetail(&context, *polygons, *_voxels, DetailSpacing * _grid.CellSize, _grid.CellHeight,
                                      *detail),
                "following the slopes");
        WriteDetail(*detail, params);
    }
    WritePolygons(*polygons, params);
    // At least a cell wide, so that a link's end can still find a polygon beside a coarse outline.
    const LinkArrays links(_links, std::max(_grid.Radius, _grid.CellSize));
    links.WriteTo(params);
    params.tileX = _place.x;
    params.tileY = _place.y;
    params.walkableHeight = _grid.Height;
    params.walkableRadius = _grid.Radius;
    params.walkableClimb = _grid.Climb;

    unsigned char* data = nullptr;
    int size = 0;
    Require(dtCreateNavMeshData(&params, &data, &size), "packing a tile");
    const bool isAdded = dtStatusSucceed(mesh.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr));
    // Detour owns the data only once the tile is added. It must be freed here before `Require`
    // throws.
    if (!isAdded)
        dtFree(data);
    Require(isAdded, "adding a tile");
}

// Asks the solids rather than the voxels, so the height is exact at the point. For an agent 2 high
// at 3.2, a top at 3 counts and one at 5 does not. With no match the point's own height comes
// back.
float NavTile::GroundHeight(Vector3 point) const
{
    // The highest top within half an agent's height: that much room is free above anything walkable.
    const float reach = 0.5f * _grid.Height;
    float height = -Infinity;
    for (const NavSolid* solid : _solids) {
        const auto column = solid->ColumnAt(point.x, point.z, 0.0f);
        if (column && column->TopNormalY >= _grid.MinNormalY && std::abs(column->Top - point.y) < reach)
            height = std::max(height, column->Top);
    }
    return height > -Infinity ? height : point.y;
}

}  // namespace engine
