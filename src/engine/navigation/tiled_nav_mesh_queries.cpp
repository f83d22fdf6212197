#include "engine/navigation/tiled_nav_mesh.h"

#include <DetourNavMeshQuery.h>
#include <DetourNode.h>

#include <algorithm>

namespace engine {
namespace {

using Location = TiledNavMesh::Location;

constexpr int MaxPathPolygons = 1024;
constexpr int MaxCorners = 256;

dtQueryFilter ToDetour(const NavFilter& filter)
{
    dtQueryFilter converted;
    converted.setIncludeFlags(static_cast<unsigned short>(filter.AreaMask));
    for (int area = 0; area < MaxNavAreas; ++area)
        converted.setAreaCost(area, std::max(filter.Costs[area], 0.0f));
    return converted;
}

/// Keeps the nearest point of the polygons that it is shown. Detour's own search favours whatever lies straight below.
class NearestPoint final : public dtPolyQuery {
public:
    NearestPoint(const dtNavMeshQuery& query, Vector3 position) : _query(query), _position(position) {}

    void Consider(dtPolyRef polygon)
    {
        Vector3 point;
        _query.closestPointOnPoly(polygon, &_position.x, &point.x, nullptr);
        const float distance = engine::Distance(point, _position);
        if (distance < Distance) {
            Distance = distance;
            Best = {point, polygon};
        }
    }

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* polygons, int count) override
    {
        for (dtPolyRef polygon : std::span(polygons, count))
            Consider(polygon);
    }

    Location Best;
    float Distance = Infinity;

private:
    const dtNavMeshQuery& _query;
    Vector3 _position;
};

/// One search for a path.
class PathSearch {
public:
    PathSearch(const dtNavMeshQuery& query, const NavFilter& filter, float climb)
        : _query(query), _mesh(*query.getAttachedNavMesh()), _filter(ToDetour(filter)), _climb(climb)
    {
        for (int area = 0; area < MaxNavAreas; ++area) {
            if (filter.AreaMask & (1u << area))
                _lowestCost = std::min(_lowestCost, _filter.getAreaCost(area));
        }
    }

    void Run(Location start, Location end, NavPath& path)
    {
        if (!Approximately(start.Position, end.Position) && IsBestWayStraight(start, end.Position)) {
            path.Status = NavPathStatus::Complete;
            path.Corners.assign({start.Position, end.Position});
            return;
        }

        _query.findPath(start.Polygon, end.Polygon, &start.Position.x, &end.Position.x, &_filter, _corridor,
                        &_corridorLength, MaxPathPolygons);
        if (_corridorLength == 0)
            return;
        const bool isComplete = _corridor[_corridorLength - 1] == end.Polygon;
        const bool isWhole = PullString(start.Position, isComplete ? end.Position : ApproachGoal(end.Position), path);
        if (!path.Corners.empty())
            path.Status = isComplete && isWhole ? NavPathStatus::Complete : NavPathStatus::Partial;
    }

private:
    /// The straight line is clear, and crosses only the cheapest ground.
    bool IsBestWayStraight(Location from, Vector3 to) const
    {
        constexpr int MaxCrossed = 128;
        dtPolyRef crossed[MaxCrossed];
        int count = 0;
        float share = 0.0f;
        Vector3 wallNormal;
        const dtStatus status = _query.raycast(from.Polygon, &from.Position.x, &to.x, &_filter, &share, &wallNormal.x,
                                               crossed, &count, MaxCrossed);
        // A line that ends on a corner of the mesh meets the edge at its very end.
        if (status != DT_SUCCESS || count == 0 || share < 0.9999f)
            return false;

        for (dtPolyRef polygon : std::span(crossed, count)) {
            unsigned char area = 0;
            _mesh.getPolyArea(polygon, &area);
            if (_filter.getAreaCost(area) > _lowestCost)
                return false;
        }
        // The ray is flat, so it may have ended on another floor.
        Vector3 arrival;
        _query.closestPointOnPoly(crossed[count - 1], &to.x, &arrival.x, nullptr);
        return Distance(arrival, to) <= _climb;
    }

    /// After a failed search, leads the corridor to the reachable point nearest to the goal. Detour's own choice goes
    /// by the middles of edges, which on large polygons is far off.
    Vector3 ApproachGoal(Vector3 goal)
    {
        NearestPoint nearest(_query, goal);
        const dtNodePool& visited = *_query.getNodePool();
        for (int i = 1; i <= visited.getNodeCount(); ++i) {
            const dtNode& node = *visited.getNodeAtIdx(i);
            if (node.flags & DT_NODE_CLOSED)
                nearest.Consider(node.id);
        }
        _query.getPathFromDijkstraSearch(nearest.Best.Polygon, _corridor, &_corridorLength, MaxPathPolygons);
        return nearest.Best.Position;
    }

    /// Lists the corners of the corridor, and says whether all of them fitted.
    bool PullString(Vector3 from, Vector3 to, NavPath& path) const
    {
        float points[3 * MaxCorners];
        unsigned char flags[MaxCorners];
        dtPolyRef polygons[MaxCorners];
        int count = 0;
        const dtStatus status = _query.findStraightPath(&from.x, &to.x, _corridor, _corridorLength, points, flags,
                                                        polygons, &count, MaxCorners);
        const auto pointAt = [&](int i) { return Vector3(points[3 * i], points[3 * i + 1], points[3 * i + 2]); };

        // A corridor can bend round a vertex in open ground, where nothing is in the way: such corners are dropped.
        Location last;
        for (int i = 0; i < count; ++i) {
            const bool isFixed =
                i == 0 || i == count - 1 || ((flags[i - 1] | flags[i]) & DT_STRAIGHTPATH_OFFMESH_CONNECTION);
            if (isFixed || !IsBestWayStraight(last, pointAt(i + 1))) {
                last = {pointAt(i), polygons[i]};
                if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)
                    path.LinkStarts.push_back(path.Corners.size());
                path.Corners.push_back(last.Position);
            }
        }
        return status == DT_SUCCESS;
    }

    const dtNavMeshQuery& _query;
    const dtNavMesh& _mesh;
    dtQueryFilter _filter;
    float _climb;
    float _lowestCost = Infinity;
    dtPolyRef _corridor[MaxPathPolygons];
    int _corridorLength = 0;
};

}  // namespace

std::optional<Location> TiledNavMesh::FindNearest(Vector3 position, float maxDistance, const NavFilter& filter) const
{
    if (!_mesh || !(maxDistance >= 0.0f))
        return std::nullopt;
    // Detour walks every tile position in the box, so the search keeps to the mesh's own extent.
    const Vector3 size = Vector3(_tileCount.x, 0.0f, _tileCount.y) * _grid.TileWidth();
    const Vector3 inside = glm::clamp(position, _grid.Origin, _grid.Origin + size);
    const float outside = Length(Vector2(position.x - inside.x, position.z - inside.z));
    if (!(outside <= maxDistance) || !std::isfinite(outside + position.y))
        return std::nullopt;

    const dtQueryFilter detourFilter = ToDetour(filter);
    const Vector3 center(inside.x, position.y, inside.z);
    NearestPoint nearest(*_query, position);
    // Most points lie on the mesh, so the box starts small.
    for (float reach = std::min(0.05f, maxDistance);; reach = std::min({reach * 8.0f, nearest.Distance, maxDistance})) {
        const Vector3 extents(std::min(reach, size.x), reach + _grid.Climb, std::min(reach, size.z));
        _query->queryPolygons(&center.x, &extents.x, &detourFilter, &nearest);
        if (nearest.Distance <= reach || reach >= maxDistance || reach > 1e6f)
            break;
    }
    if (nearest.Best.Polygon == 0)
        return std::nullopt;

    const Location found{OnGround(nearest.Best.Position), nearest.Best.Polygon};
    return Distance(found.Position, position) <= maxDistance ? std::optional(found) : std::nullopt;
}

void TiledNavMesh::FindPath(Location start, Location end, const NavFilter& filter, NavPath& path) const
{
    PathSearch(*_query, filter, std::max(_grid.Climb, _grid.CellSize)).Run(start, end, path);
    for (Vector3& corner : path.Corners)
        corner = OnGround(corner);
}

}  // namespace engine
