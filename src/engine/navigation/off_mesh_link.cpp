/*
 * Keeps the world's list of links in step with the enabled components, and raises its revision so
 * that meshes take in a change when next refreshed.
 */
#include "engine/navigation/off_mesh_link.h"

#include "engine/data/type_builder.h"
#include "engine/navigation/nav_settings.h"
#include "engine/navigation/nav_world.h"

namespace engine {

void OffMeshLink::Describe(TypeBuilder<OffMeshLink>& type)
{
    type.Field("_start", &OffMeshLink::_start);
    type.Field("_end", &OffMeshLink::_end);
    type.Field("_isTwoWay", &OffMeshLink::_isTwoWay);
    type.Field("_area", &OffMeshLink::_area);
}

void OffMeshLink::SetEnds(Transform* start, Transform* end)
{
    _start = start;
    _end = end;
    // Raised here so that a query before the next poll already sees the new ends.
    ++NavWorld::Get().Revision;
}

void OffMeshLink::SetTwoWay(bool twoWay)
{
    _isTwoWay = twoWay;
    ++NavWorld::Get().Revision;
}

void OffMeshLink::OnCreate()
{
    // The name is resolved once, here; an empty one keeps index 0.
    if (!_area.empty())
        _areaIndex = NavSettings::Get().AreaIndex(_area);
}

void OffMeshLink::OnEnable()
{
    NavWorld& world = NavWorld::Get();
    world.Links.emplace_back(this);
    ++world.Revision;
}

void OffMeshLink::OnDisable()
{
    NavWorld& world = NavWorld::Get();
    std::erase(world.Links, Ref(*this));
    ++world.Revision;
}

}  // namespace engine
