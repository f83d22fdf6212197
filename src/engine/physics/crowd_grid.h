#pragma once

#include "engine/core/block_pool.h"
#include "engine/math/geometry.h"
#include "engine/scene/layers.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

/// Where the character controllers are. They press together and move in every frame, and a bounding-volume tree of a
/// crowd is reshaped all the time and walked through scattered nodes; so each is kept instead in the level cell of its
/// centre, and a query looks through the cells that the box reaches, widened by the largest member.
///
/// Members are named by their index in the collision world. Visits go cell by cell along x, then z, and within a cell
/// in the order of arrival, so they repeat exactly. Cells that empty keep their room: a crowd that walks back and forth
/// allocates nothing once it has been everywhere.
class CrowdGrid {
public:
    /// A cell's width and depth, in metres: about a character's width, so that a query looks through few members.
    static constexpr float CellSize = 0.5f;

    bool Contains(int index) const;
    /// The layers of the members.
    LayerMask Occupied() const { return _occupied; }

    /// Adds a member, or moves one that is there, to these bounds and this layer.
    void Put(int index, int layer, Vector3 min, Vector3 max);
    void Remove(int index);

    /// Calls `visit(index)` for each member on these layers whose bounds touch the box.
    template <class Visitor>
    void Visit(Vector3 min, Vector3 max, LayerMask mask, Visitor visit) const
    {
        if ((mask & _occupied) == LayerMask())
            return;
        const int firstX = CellOf(min.x - _reach);
        const int lastX = CellOf(max.x + _reach);
        const int firstZ = CellOf(min.z - _reach);
        const int lastZ = CellOf(max.z + _reach);
        const auto touches = [&](const Member& member) {
            return mask.Contains(member.Layer) && member.Min.x <= max.x && member.Max.x >= min.x &&
                   member.Min.z <= max.z && member.Max.z >= min.z && member.Min.y <= max.y && member.Max.y >= min.y;
        };

        // A box over more cells than there are members is cheaper to test against each of them.
        const double cellCount = (double(lastX) - firstX + 1.0) * (double(lastZ) - firstZ + 1.0);
        if (cellCount > static_cast<double>(_count)) {
            for (const Place& place : _places) {
                if (place.Slot < 0)
                    continue;
                if (const Member& member = _cells.at(place.Cell)[static_cast<std::size_t>(place.Slot)]; touches(member))
                    visit(member.Index);
            }
            return;
        }
        // Wide counters, so that a box at the saturated edge of the grid ends its loop.
        for (std::int64_t x = firstX; x <= lastX; ++x) {
            for (std::int64_t z = firstZ; z <= lastZ; ++z) {
                const auto cell = _cells.find(Key(static_cast<int>(x), static_cast<int>(z)));
                if (cell == _cells.end())
                    continue;
                for (const Member& member : cell->second) {
                    if (touches(member))
                        visit(member.Index);
                }
            }
        }
    }

private:
    struct Member {
        Vector3 Min;
        Vector3 Max;
        int Index = 0;
        int Layer = 0;
    };

    /// A member's cell and its place in the cell's list; -1 for an index that is not a member.
    struct Place {
        std::uint64_t Cell = 0;
        int Slot = -1;
    };

    /// Room for a crowd packed several deep.
    static constexpr std::size_t CellRoom = 16;
    /// Cells come in chunks of this many, so that a crowd on new ground rarely allocates.
    static constexpr std::size_t CellChunk = 256;

    using Members = std::vector<Member, PoolAllocator<Member, CellRoom, CellChunk>>;
    using Cells = std::unordered_map<std::uint64_t, Members, std::hash<std::uint64_t>, std::equal_to<>,
                                     PoolAllocator<std::pair<const std::uint64_t, Members>, 1, CellChunk>>;

    static int CellOf(float coordinate);
    static std::uint64_t Key(int x, int z);

    Members& CellAt(std::uint64_t key);
    void Leave(const Place& place);

    Cells _cells{CellChunk};
    std::vector<Place> _places;
    std::array<int, Layers::Count> _layerCounts{};
    LayerMask _occupied;
    /// The largest half width or depth of a member since the grid was last empty.
    float _reach = 0.0f;
    int _count = 0;
};

}  // namespace engine
