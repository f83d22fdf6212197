#pragma once

#include "engine/core/object.h"

namespace battle {

/// A camera shake that its owner holds as a setting and plays at its own moment.
struct CameraShakeFX {
    float Duration = -1.0f;  ///< Seconds; 0 or less is no shake.
    float Magnitude = 0.25f;
    float Interval = 0.25f;

    /// Does nothing without a camera rig.
    void Play() const;

    static void Describe(engine::TypeBuilder<CameraShakeFX>& type);
};

}  // namespace battle
