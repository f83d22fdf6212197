#pragma once

#include "engine/rendering/draw_list.h"

namespace engine {

class Camera;

struct ShadowFit {
    View LightView;
    float Texel = 0.0f;  ///< In world units.
};

/// Aims the shadow map at the part of the camera's view that holds the receivers. The fit moves in whole texels and
/// grows in coarse steps, so shadows' edges stand still while the camera shakes.
ShadowFit FitShadows(const Camera& camera, Vector3 lightDirection, const Bounds& receivers, float distance,
                     int mapSize);

}  // namespace engine
