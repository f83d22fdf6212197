/*
 * Keeps each crowd member in the list of the cell under its centre, with a Place per index that
 * leads back to its cell and slot. Put and Remove work through that Place, and Leave and MakeCell
 * do the moves between lists, so lists and Places must change together. The layer counts, the set
 * of occupied layers and the reach are kept in step, because Visit relies on them to skip work and
 * to widen its search.
 */
#include "engine/physics/crowd_grid.h"

#include "engine/core/error.h"
#include "engine/math/scalar.h"

#include <algorithm>

namespace engine {
namespace {

/// The least that the block grows by on a side, in cells, so that a crowd walking into new ground rarely moves it.
constexpr int GrowthStep = 8;

}  // namespace

bool CrowdGrid::Contains(int index) const
{
    return index >= 0 && index < Count(_places) && _places[static_cast<std::size_t>(index)].Slot >= 0;
}

void CrowdGrid::Put(const Member& member)
{
    const int index = member.Index;
    const int layer = member.Layer;
    if (index >= Count(_places))
        _places.resize(static_cast<std::size_t>(index) + 1);
    Place& place = _places[static_cast<std::size_t>(index)];
    const Vector3 center = (member.Min + member.Max) * 0.5f;
    const int x = CellOf(center.x);
    const int z = CellOf(center.z);

    if (place.Slot >= 0) {
        Member& old = Cell(place.X, place.Z)[static_cast<std::size_t>(place.Slot)];
        if (old.Layer != layer) {
            // The old layer has to be read before the member is overwritten below. Its bit goes
            // only when its last member leaves.
            if (--_layerCounts[static_cast<std::size_t>(old.Layer)] == 0)
                _occupied = _occupied & ~LayerMask::Of(old.Layer);
            ++_layerCounts[static_cast<std::size_t>(layer)];
        }
        if (place.X == x && place.Z == z) {
            old = member;
        } else {
            // Leave reads the old cell and slot from the place, so it comes before the place is
            // rewritten. MakeCell may grow the block and move its lists, so no reference into a
            // cell is used across that call.
            Leave(place);
            Members& members = MakeCell(x, z);
            place = {x, z, Count(members)};
            members.push_back(member);
        }
    } else {
        Members& members = MakeCell(x, z);
        place = {x, z, Count(members)};
        members.push_back(member);
        ++_layerCounts[static_cast<std::size_t>(layer)];
        ++_count;
    }
    _occupied = _occupied | LayerMask::Of(layer);
    const Vector3 halfSize = (member.Max - member.Min) * 0.5f;
    // Visit widens its box by this, since a member is listed only under its centre. Height is left
    // out because the cells are level.
    _reach = std::max({_reach, halfSize.x, halfSize.z});
}

void CrowdGrid::Remove(int index)
{
    if (!Contains(index))
        return;
    Place& place = _places[static_cast<std::size_t>(index)];
    const int layer = Cell(place.X, place.Z)[static_cast<std::size_t>(place.Slot)].Layer;
    Leave(place);
    place.Slot = -1;
    if (--_layerCounts[static_cast<std::size_t>(layer)] == 0)
        _occupied = _occupied & ~LayerMask::Of(layer);
    // The reach only grows while there are members, as finding the next largest would mean looking
    // through them all.
    if (--_count == 0)
        _reach = 0.0f;
}

/// Takes the member out of its cell's list; the last of the list moves into its slot.
void CrowdGrid::Leave(const Place& place)
{
    Members& members = Cell(place.X, place.Z);
    const auto slot = static_cast<std::size_t>(place.Slot);
    // With A, B and C in a cell, taking out A puts C in slot 0, and C's Place must follow it. The
    // leaver's own Place is left for the caller to set.
    if (slot + 1 != members.size()) {
        members[slot] = members.back();
        _places[static_cast<std::size_t>(members[slot].Index)].Slot = place.Slot;
    }
    members.pop_back();
}

CrowdGrid::Members& CrowdGrid::MakeCell(int x, int z)
{
    if (!_block.Holds(x, z) && IsNearOrigin(x, z))
        GrowBlock(x, z);
    Members& members = IsNearOrigin(x, z) ? Cell(x, z) : _farCells[Key(x, z)];
    // A cell takes its room once, from chunks of many, and keeps it when it empties.
    if (members.capacity() == 0)
        members.reserve(CellRoom);
    return members;
}

/// Widens the block to the cell, and by half again on each side that grew, within the bound.
void CrowdGrid::GrowBlock(int x, int z)
{
    const bool isEmpty = _block.Width == 0;
    int minX = isEmpty ? x : std::min(_block.MinX, x);
    int endX = isEmpty ? x + 1 : std::max(_block.MinX + _block.Width, x + 1);
    int minZ = isEmpty ? z : std::min(_block.MinZ, z);
    int endZ = isEmpty ? z + 1 : std::max(_block.MinZ + _block.Depth, z + 1);
    // A block over x from 0 to 19 that must take in cell 20 first ends at 21, then gets 21 / 2 =
    // 10 more and ends at 31. Its lower side stays at 0.
    const int slackX = std::max(GrowthStep, (endX - minX) / 2);
    const int slackZ = std::max(GrowthStep, (endZ - minZ) / 2);
    if (isEmpty || minX < _block.MinX)
        minX = std::max(-BlockReach, minX - slackX);
    if (isEmpty || endX > _block.MinX + _block.Width)
        endX = std::min(BlockReach, endX + slackX);
    if (isEmpty || minZ < _block.MinZ)
        minZ = std::max(-BlockReach, minZ - slackZ);
    if (isEmpty || endZ > _block.MinZ + _block.Depth)
        endZ = std::min(BlockReach, endZ + slackZ);

    Block block{.MinX = minX, .MinZ = minZ, .Width = endX - minX, .Depth = endZ - minZ};
    block.Cells.resize(static_cast<std::size_t>(block.Width) * static_cast<std::size_t>(block.Depth));
    for (int x = _block.MinX; x < _block.MinX + _block.Width; ++x) {
        for (int z = _block.MinZ; z < _block.MinZ + _block.Depth; ++z)
            block.Cells[block.IndexOf(x, z)] = std::move(_block.Cells[_block.IndexOf(x, z)]);
    }
    _block = std::move(block);
}

int CrowdGrid::CellOf(float coordinate)
{
    // Rounds down, not towards zero: -0.2 falls in cell -1, where truncation would put it in cell
    // 0 with 0.2.
    return FloorToInt(coordinate / CellSize);
}

std::uint64_t CrowdGrid::Key(int x, int z)
{
    // The inner casts stop a negative z from spreading its sign over x's half.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(z);
}

bool CrowdGrid::IsNearOrigin(int x, int z)
{
    return x >= -BlockReach && x < BlockReach && z >= -BlockReach && z < BlockReach;
}

}  // namespace engine
