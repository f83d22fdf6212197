#include "engine/physics/crowd_grid.h"

#include "engine/core/error.h"
#include "engine/math/scalar.h"

#include <algorithm>

namespace engine {

bool CrowdGrid::Contains(int index) const
{
    return index >= 0 && index < Count(_places) && _places[static_cast<std::size_t>(index)].Slot >= 0;
}

void CrowdGrid::Put(int index, int layer, Vector3 min, Vector3 max)
{
    if (index >= Count(_places))
        _places.resize(static_cast<std::size_t>(index) + 1);
    Place& place = _places[static_cast<std::size_t>(index)];
    const Member member{min, max, index, layer};
    const Vector3 center = (min + max) * 0.5f;
    const std::uint64_t cell = Key(CellOf(center.x), CellOf(center.z));

    if (place.Slot >= 0) {
        Member& old = _cells.at(place.Cell)[static_cast<std::size_t>(place.Slot)];
        if (old.Layer != layer) {
            if (--_layerCounts[static_cast<std::size_t>(old.Layer)] == 0)
                _occupied = _occupied & ~LayerMask::Of(old.Layer);
            ++_layerCounts[static_cast<std::size_t>(layer)];
        }
        if (place.Cell == cell) {
            old = member;
        } else {
            Leave(place);
            std::vector<Member>& members = _cells[cell];
            place = {cell, Count(members)};
            members.push_back(member);
        }
    } else {
        std::vector<Member>& members = _cells[cell];
        place = {cell, Count(members)};
        members.push_back(member);
        ++_layerCounts[static_cast<std::size_t>(layer)];
        ++_count;
    }
    _occupied = _occupied | LayerMask::Of(layer);
    const Vector3 halfSize = (max - min) * 0.5f;
    _reach = std::max({_reach, halfSize.x, halfSize.z});
}

void CrowdGrid::Remove(int index)
{
    if (!Contains(index))
        return;
    Place& place = _places[static_cast<std::size_t>(index)];
    const int layer = _cells.at(place.Cell)[static_cast<std::size_t>(place.Slot)].Layer;
    Leave(place);
    place.Slot = -1;
    if (--_layerCounts[static_cast<std::size_t>(layer)] == 0)
        _occupied = _occupied & ~LayerMask::Of(layer);
    if (--_count == 0)
        _reach = 0.0f;
}

/// Takes the member out of its cell's list; the last of the list moves into its slot.
void CrowdGrid::Leave(const Place& place)
{
    std::vector<Member>& members = _cells.at(place.Cell);
    const auto slot = static_cast<std::size_t>(place.Slot);
    if (slot + 1 != members.size()) {
        members[slot] = members.back();
        _places[static_cast<std::size_t>(members[slot].Index)].Slot = place.Slot;
    }
    members.pop_back();
}

int CrowdGrid::CellOf(float coordinate)
{
    return FloorToInt(coordinate / CellSize);
}

std::uint64_t CrowdGrid::Key(int x, int z)
{
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(z);
}

}  // namespace engine
