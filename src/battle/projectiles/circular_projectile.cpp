/*
 * Carries a projectile round its source or target until InitialTime runs out or its speed drops
 * below Negligible. PlaceOnCircle works out the position afresh from the time, the degrees
 * travelled and the present centre, so the circle moves along with its centre and no error from
 * earlier positions builds up.
 */
#include "battle/projectiles/circular_projectile.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

namespace {

constexpr float Negligible = 0.001f;

}  // namespace

void CircularProjectile::Describe(TypeBuilder<CircularProjectile>& type)
{
    type.Base<GenericProjectile>();
    type.Field("AngularVelocity", &CircularProjectile::AngularVelocity);
    type.Field("ChangingRadius", &CircularProjectile::ChangingRadius);
    type.Field("Radius", &CircularProjectile::Radius);
    type.Field("RadiusCurve", &CircularProjectile::RadiusCurve);
    type.Field("IsClockWise", &CircularProjectile::IsClockWise);
    type.Field("Center", &CircularProjectile::Center);
    type.Field("InitialTime", &CircularProjectile::InitialTime);
    type.Field("Acceleration", &CircularProjectile::Acceleration);
}

bool CircularProjectile::OnInitialize()
{
    if (!GenericProjectile::OnInitialize())
        return false;
    // Puts it on the circle at once, before the routine takes its first step.
    PlaceOnCircle(0.0f, 0.0f, Vectors::Forward);
    return true;
}

Routine CircularProjectile::MoveCoroutine()
{
    float timeLeft = InitialTime;
    float speed = AngularVelocity;
    float angle = 0.0f;
    // A negative Acceleration can end the flight early: 90 degrees a second at -45 lasts about two
    // seconds.
    while (timeLeft >= Negligible && speed >= Negligible) {
        const float turn = speed * Time::Delta();
        PlaceOnCircle(InitialTime - timeLeft, angle, AngleAxis(turn, Vectors::Up) * GetTransform().Forward());
        angle += turn;

        co_await NextStep();
        speed += Acceleration * Time::Delta();
        timeLeft -= Time::Delta();
    }
}

/// `angle` is the degrees travelled. On a circle without a radius there is no outwards, and `facingAtCenter` serves.
void CircularProjectile::PlaceOnCircle(float time, float angle, Vector3 facingAtCenter)
{
    // The curve is read at seconds since the start, not at a share of InitialTime.
    const float radius = ChangingRadius ? RadiusCurve.Evaluate(time) : Radius;
    const Vector3 center = Center == CenterType::Target ? TargetPosition() : SourcePosition();
    // Four projectiles over a cone of 360 start at 0, 90, 180 and 270 degrees. Dividing by the
    // count keeps the last off the first, and the casts avoid an integer division that would give
    // 0.
    const float spread = static_cast<float>(Index()) / static_cast<float>(Count()) * ConeAngle;
    const float bearing = (IsClockWise ? 1.0f : -1.0f) * (angle + spread) * DegreesToRadians;

    Transform& transform = GetTransform();
    // Bearing 0 lies along positive z, and the height is that of the centre.
    transform.SetPosition(center + radius * Vector3(std::sin(bearing), 0.0f, std::cos(bearing)));
    const Vector3 outwards = transform.Position() - center;
    // A direction of no length cannot be faced, hence the fallback when radius is zero.
    transform.SetForward(SqrLength(outwards) > std::numeric_limits<float>::min() ? outwards : facingAtCenter);
}

}  // namespace battle
