#pragma once

#include "engine/rendering/graphics_backend.h"
#include "engine/rendering/material.h"

namespace engine {

class Camera;
class Light;

/// Turns the scene into sorted draw lists. It keeps their memory, so a frame allocates nothing.
class FramePlanner {
public:
    /// The plan holds until the next call.
    FramePlan Plan();
    /// A picture that has every loaded material in each form that a frame may need, and shows nothing.
    FramePlan PlanWarmUp();

private:
    void PlanCamera(const Camera& camera, CameraPass& pass);
    void PlanShadows(const Camera& camera, const Light& sun, const Bounds& receivers, CameraPass& pass);
    const Material& CasterMaterial();
    void PlanOverlay();

    std::vector<CameraPass> _passes;
    DrawList _overlay;
    std::unique_ptr<Material> _casterMaterial;
};

}  // namespace engine
