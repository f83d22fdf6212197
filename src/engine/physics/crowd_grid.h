#pragma once

#include "engine/core/block_pool.h"
#include "engine/math/geometry.h"
#include "engine/scene/layers.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class SceneObject;

/// Where the character controllers are. They press together and move in every frame, and a bounding-volume tree of a
/// crowd is reshaped all the time and walked through scattered nodes; so each is kept instead in the level cell of its
/// centre, and a query looks through the cells that the box reaches, widened by the largest member.
///
/// The cells where members have been lie side by side in one block, which grows to hold them up to a bound around the
/// origin; beyond it, rare cells are kept in a map. Members are named by their index in the collision world. Visits go
/// cell by cell along x, then z, and within a cell in the order of arrival, so they repeat exactly. Cells that empty
/// keep their room: a crowd that walks back and forth allocates nothing once it has been everywhere.
class CrowdGrid {
public:
    /// A cell's width and depth, in metres: about a character's width, so that a query looks through few members.
    static constexpr float CellSize = 0.5f;
    /// The block holds only cells within this many of the origin along x and z: 64 m each way.
    static constexpr int BlockReach = 128;

    /// A member's bounds, and what a move reads of it, kept side by side so that a crowd is gone through in few cache
    /// lines.
    struct Member {
        Vector3 Min;
        Vector3 Max;
        int Index = 0;
        int Layer = 0;
        Vector3 Center;           ///< Of its upright capsule.
        float HalfHeight = 0.0f;  ///< Of the capsule's core.
        float Radius = 0.0f;
        const SceneObject* Object = nullptr;
        bool IsTrigger = false;
    };

    bool Contains(int index) const;
    /// The layers of the members.
    LayerMask Occupied() const { return _occupied; }

    /// Adds the member of its index, or moves the one that is there.
    void Put(const Member& member);
    void Remove(int index);

    /// Calls `visit(member)` for each member on these layers whose bounds touch the box.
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
                if (const Member& member = Cell(place.X, place.Z)[static_cast<std::size_t>(place.Slot)];
                    touches(member))
                    visit(member);
            }
            return;
        }
        // Wide counters, so that a box at the saturated edge of the grid ends its loop.
        for (std::int64_t x = firstX; x <= lastX; ++x) {
            for (std::int64_t z = firstZ; z <= lastZ; ++z) {
                const Members* members = FindCell(static_cast<int>(x), static_cast<int>(z));
                if (!members)
                    continue;
                for (const Member& member : *members) {
                    if (touches(member))
                        visit(member);
                }
            }
        }
    }

private:
    /// A member's cell and its place in the cell's list; -1 for an index that is not a member.
    struct Place {
        int X = 0;
        int Z = 0;
        int Slot = -1;
    };

    /// Room for a crowd packed several deep.
    static constexpr std::size_t CellRoom = 16;
    /// A cell's room comes from chunks of this many, so that a crowd on new ground rarely allocates.
    static constexpr std::size_t CellChunk = 256;

    using Members = std::vector<Member, PoolAllocator<Member, CellRoom, CellChunk>>;

    /// The cells of the block, a row along z for each x.
    struct Block {
        bool Holds(int x, int z) const { return x >= MinX && x < MinX + Width && z >= MinZ && z < MinZ + Depth; }
        /// Of a cell that it holds.
        std::size_t IndexOf(int x, int z) const
        {
            return static_cast<std::size_t>(x - MinX) * static_cast<std::size_t>(Depth) +
                   static_cast<std::size_t>(z - MinZ);
        }

        std::vector<Members> Cells;
        int MinX = 0;
        int MinZ = 0;
        int Width = 0;
        int Depth = 0;
    };

    static int CellOf(float coordinate);
    static std::uint64_t Key(int x, int z);
    static bool IsNearOrigin(int x, int z);

    const Members* FindCell(int x, int z) const
    {
        if (_block.Holds(x, z))
            return &_block.Cells[_block.IndexOf(x, z)];
        if (IsNearOrigin(x, z) || _farCells.empty())
            return nullptr;
        const auto cell = _farCells.find(Key(x, z));
        return cell != _farCells.end() ? &cell->second : nullptr;
    }

    /// A cell that holds a member.
    const Members& Cell(int x, int z) const { return *FindCell(x, z); }
    Members& Cell(int x, int z) { return const_cast<Members&>(*FindCell(x, z)); }
    /// Makes room for the cell first.
    Members& MakeCell(int x, int z);
    void GrowBlock(int x, int z);
    void Leave(const Place& place);

    Block _block;
    std::unordered_map<std::uint64_t, Members> _farCells;
    std::vector<Place> _places;
    std::array<int, Layers::Count> _layerCounts{};
    LayerMask _occupied;
    /// The largest half width or depth of a member since the grid was last empty.
    float _reach = 0.0f;
    int _count = 0;
};

}  // namespace engine
