#pragma once

#include "battle/projectiles/generic_projectile.h"

namespace battle {

/// Flies ahead while it weaves from side to side, until its path is used up or it has come to rest.
class SinusoidProjectile final : public GenericProjectile {
public:
    /// The largest sideways step of one frame, so the weave is wider at a higher frame rate.
    float Amplitude = 0.0f;
    /// Radians a second.
    float Frequency = 0.0f;
    /// Swings to the left, not to the right.
    bool IsInverted = false;
    float InitialSpeed = 20.0f;
    float Acceleration = 0.0f;
    /// Along the weaving path.
    float MaxDistance = 30.0f;
    /// Gives the child of another projectile, too, the push by its source's radius at the launch.
    bool StopAtParentDeath = false;

    static void Describe(engine::TypeBuilder<SinusoidProjectile>& type);

protected:
    bool OnInitialize() override;
    engine::Routine MoveCoroutine() override;
};

}  // namespace battle
