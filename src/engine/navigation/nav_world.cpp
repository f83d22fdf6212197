/*
 * Gathers what the listed obstacles carve and what the links join, and hands both to a mesh when
 * it is refreshed. The revision ties this together: while it stands still the stored lists are
 * reused, and a link found changed raises it.
 */
#include "engine/navigation/nav_world.h"

#include "engine/core/per_engine.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/navigation/tiled_nav_mesh.h"

#include <algorithm>

namespace engine {

NavWorld& NavWorld::Get()
{
    return PerEngine<NavWorld>();
}

void NavWorld::Refresh(TiledNavMesh& tiles)
{
    if (_readRevision != Revision) {
        ReadHoles();
        WatchLinks();
        // Copied last, because WatchLinks may raise the revision itself; an earlier copy would
        // make the next call read everything again.
        _readRevision = Revision;
    }
    tiles.Apply(_holes, _links, Revision);
}

void NavWorld::ReadHoles()
{
    _holes.clear();
    for (const Ref<NavObstacle>& obstacle : Obstacles) {
        const Transform& transform = obstacle->GetTransform();
        const Vector3 scale = glm::abs(transform.WorldScale());
        const float radius = std::abs(obstacle->Radius()) * std::max(scale.x, scale.z);
        // At least the diameter: at scale 1, radius 1 and height 1 give 2.
        const float height = std::max(std::abs(obstacle->Height()) * scale.y, 2.0f * radius);
        _holes.push_back(
            {transform.TransformPoint(obstacle->Center()) + Vectors::Down * (0.5f * height), radius, height});
    }
}

void NavWorld::WatchLinks()
{
    std::size_t count = 0;
    bool hasChanged = false;
    for (const Ref<OffMeshLink>& link : Links) {
        if (!link->Start() || !link->End())
            continue;
        const NavLink current{link->Start()->Position(), link->End()->Position(), link->Area(), link->IsTwoWay()};
        // The first difference drops the rest of the list, so later links find `count` equal to
        // its size and are appended.
        if (count == _links.size() || _links[count] != current) {
            _links.resize(count);
            _links.push_back(current);
            hasChanged = true;
        }
        ++count;
    }
    // Links lost from the end differ from nothing above, and show only in the count.
    if (hasChanged || count != _links.size())
        ++Revision;
    _links.resize(count);
}

}  // namespace engine
