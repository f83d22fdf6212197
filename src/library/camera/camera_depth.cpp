/*
 * Keeps the depth texture mode in a field for data, and SetMode also passes it to the camera that
 * the component requires.
 */
#include "library/camera/camera_depth.h"

#include "engine/data/type_builder.h"

namespace library {

using namespace engine;

void CameraDepth::SetMode(DepthTextureMode mode)
{
    _depthTextureMode = mode;
    RequireComponent<Camera>().SetDepthTextureMode(mode);
}

void CameraDepth::Describe(TypeBuilder<CameraDepth>& type)
{
    type.Requires<Camera>();
    type.Field("_depthTextureMode", &CameraDepth::_depthTextureMode);
}

}  // namespace library
