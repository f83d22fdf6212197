#pragma once

#include "battle/projectiles/generic_projectile.h"
#include "engine/math/curve.h"

namespace battle {

/// Circles its source or its target, facing outwards. A group's copies are spread over ConeAngle degrees of the circle,
/// starting from the world's forward direction.
class CircularProjectile final : public GenericProjectile {
public:
    enum class CenterType { Target = 0, Source = 1 };

    /// Degrees a second at the launch. The flight ends when this speed has fallen to 0.
    float AngularVelocity = 0.0f;
    /// Takes the radius from RadiusCurve, over the flight time.
    bool ChangingRadius = false;
    float Radius = 0.0f;
    engine::Curve RadiusCurve;
    /// Seen from above.
    bool IsClockWise = false;
    CenterType Center = CenterType::Target;
    /// The length of the flight, in seconds.
    float InitialTime = 20.0f;
    /// Degrees a second, each second.
    float Acceleration = 0.0f;

    static void Describe(engine::TypeBuilder<CircularProjectile>& type);

protected:
    bool OnInitialize() override;
    engine::Routine MoveCoroutine() override;

private:
    void PlaceOnCircle(float time, float angle, engine::Vector3 facingAtCenter);
};

ENUM_NAMES(CircularProjectile::CenterType, Target, Source)

}  // namespace battle
