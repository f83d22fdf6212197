/*
 * Enters both camera components in the type registry with one call.
 */
#include "engine/data/type_registry.h"
#include "library/camera/camera_depth.h"
#include "library/camera/target_camera.h"

namespace library {

void RegisterCamera(engine::TypeRegistry& types)
{
    types.Add<CameraDepth, TargetCamera>();
}

}  // namespace library
