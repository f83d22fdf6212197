#pragma once

#include "engine/rendering/camera.h"

namespace library {

/// Gives the camera on its object a depth-texture mode as it is created.
class CameraDepth final : public engine::Component {
public:
    engine::DepthTextureMode Mode() const { return RequireComponent<engine::Camera>().GetDepthTextureMode(); }
    void SetMode(engine::DepthTextureMode mode);

    static void Describe(engine::TypeBuilder<CameraDepth>& type);

protected:
    void OnCreate() override { SetMode(_depthTextureMode); }

private:
    engine::DepthTextureMode _depthTextureMode = engine::DepthTextureMode::None;
};

}  // namespace library
