/*
 * Moves the backdrop to the camera rig's current position and swaps in the rig's yaw, passing the
 * other two local angles through unchanged.
 */
#include "game/fx/skybox_tracker.h"

#include "library/camera/target_camera.h"
#include "library/extenders/vector_extenders.h"

namespace game {

using namespace engine;

void SkyboxTracker::OnLateFrame()
{
    const auto& rig = library::TargetCamera::Instance();
    Transform& transform = GetTransform();
    transform.SetPosition(rig.CurrentPosition());
    transform.SetLocalEulerAngles(library::Vector3Extender::Y(transform.LocalEulerAngles(), rig.Yaw()));
}

}  // namespace game
