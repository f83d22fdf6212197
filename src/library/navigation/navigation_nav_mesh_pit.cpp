#include "library/navigation/navigation_nav_mesh_pit.h"

#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"

namespace library {

using namespace engine;

void NavigationNavMeshPit::Describe(TypeBuilder<NavigationNavMeshPit>& type)
{
    type.Field("_groundTransform", &NavigationNavMeshPit::_groundTransform).Required();
    type.Field("_obstacleTransform", &NavigationNavMeshPit::_obstacleTransform);
}

void NavigationNavMeshPit::OnCreate()
{
    // The ground reaches past the pit's edges, so that the flight layer has no seam.
    constexpr float Overlap = 0.5f;
    const Vector3 scale = GetTransform().LocalScale();
    _groundTransform->GetObject().RequireComponent<BoxCollider>().SetSize(
        {1.0f + Overlap / scale.x, 1.0f, 1.0f + Overlap / scale.z});
}

}  // namespace library
