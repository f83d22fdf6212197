/*
 * Tells a navigator inside a link's trigger which path corner to head for. Entering the trigger
 * stores this link in the navigator and leaving it clears the entry, so the shared state sits in
 * the navigator, not here. GetNextCornerIndex then finds the corner at either end of the link and
 * decides whether the character is already past it.
 */
#include "library/navigation/navigation_off_mesh_link.h"

#include "engine/core/log.h"
#include "engine/data/type_builder.h"
#include "engine/navigation/off_mesh_link.h"
#include "engine/physics/character_controller.h"
#include "engine/scene/scene.h"
#include "library/navigation/character_controller_navigator.h"
#include "library/utils/vector3_utils.h"

#include <algorithm>

namespace library {

using namespace engine;

namespace {

// Compared with a squared distance, so a corner counts as an end within about 0.03 units.
constexpr float SqrEndTolerance = 0.001f;

CharacterControllerNavigator* NavigatorOf(const Collider& collider)
{
    // Other colliders on the same character are ignored, so their entering or leaving doesn't
    // change its link.
    return dynamic_cast<const CharacterController*>(&collider) ? collider.GetComponent<CharacterControllerNavigator>()
                                                               : nullptr;
}

}  // namespace

void NavigationOffMeshLink::Describe(TypeBuilder<NavigationOffMeshLink>& type)
{
    type.Requires<OffMeshLink>();
    type.Requires<CapsuleCollider>();
}

int NavigationOffMeshLink::GetNextCornerIndex(std::span<const Vector3> corners, Vector3 position) const
{
    if (!IsConnected())
        return 1;
    const Vector3 start = _offMeshLink->Start()->Position();
    const Vector3 end = _offMeshLink->End()->Position();
    const auto nearEnd = std::ranges::find_if(corners, [&](Vector3 corner) {
        return Vector3Utils::SqrDistanceXZ(corner, start) < SqrEndTolerance ||
               Vector3Utils::SqrDistanceXZ(corner, end) < SqrEndTolerance;
    });
    // The directions to the two ends point apart only between them. With ends at 0 and 10 on one
    // axis, position 4 gives -4 * 6 = -24, while position 12 gives -12 * -2 = 24.
    const bool isBetweenEnds = Dot(start - position, end - position) < 0.0f;
    // If the near end is corner 2, a character on the link gets 3 and so doesn't turn back to the
    // end it has left.
    return static_cast<int>(nearEnd - corners.begin()) + (isBetweenEnds ? 1 : 0);
}

void NavigationOffMeshLink::OnCreate()
{
    _offMeshLink = GetComponent<OffMeshLink>();
    if (!IsConnected()) {
        Log::Warning("OffMeshLink not connected. Destroying it...");
        Destroy(GetObject());
    }
}

void NavigationOffMeshLink::OnTriggerEnter(Collider& other)
{
    if (CharacterControllerNavigator* navigator = NavigatorOf(other))
        navigator->_offMeshLink = this;
}

void NavigationOffMeshLink::OnTriggerExit(Collider& other)
{
    CharacterControllerNavigator* navigator = NavigatorOf(other);
    // Where two triggers overlap, the character may have entered another link before leaving this
    // one; that newer entry must survive.
    if (navigator && navigator->_offMeshLink == this)
        navigator->_offMeshLink.Reset();
}

bool NavigationOffMeshLink::IsConnected() const
{
    return _offMeshLink && _offMeshLink->Start() && _offMeshLink->End();
}

}  // namespace library
