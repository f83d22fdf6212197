/*
 * Moves a projectile ahead at a changing speed and shifts it sideways by a sine in each frame. The
 * whole flight is one run of MoveCoroutine, which ends when the path or the speed is used up.
 */
#include "battle/projectiles/sinusoid_projectile.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

namespace {

constexpr float Negligible = 0.001f;

}  // namespace

void SinusoidProjectile::Describe(TypeBuilder<SinusoidProjectile>& type)
{
    type.Base<GenericProjectile>();
    type.Field("Amplitude", &SinusoidProjectile::Amplitude);
    type.Field("Frequency", &SinusoidProjectile::Frequency);
    type.Field("IsInverted", &SinusoidProjectile::IsInverted);
    type.Field("InitialSpeed", &SinusoidProjectile::InitialSpeed);
    type.Field("Acceleration", &SinusoidProjectile::Acceleration);
    type.Field("MaxDistance", &SinusoidProjectile::MaxDistance);
    type.Field("StopAtParentDeath", &SinusoidProjectile::StopAtParentDeath);
}

bool SinusoidProjectile::OnInitialize()
{
    if (!GenericProjectile::OnInitialize())
        return false;
    if (!ParentProjectile() || StopAtParentDeath)
        LeaveSourceBody();
    return true;
}

Routine SinusoidProjectile::MoveCoroutine()
{
    Transform& transform = GetTransform();
    // A quarter turn on the ground plane: forward (0, 0, 1) gives (1, 0, 0). It is taken once, so
    // the weave keeps its axis for the whole flight.
    const Vector3 right(transform.Forward().z, 0.0f, -transform.Forward().x);
    const Vector3 side = IsInverted ? -right : right;

    Vector3 position = transform.Position();
    float speed = InitialSpeed;
    float distanceLeft = MaxDistance;
    float clock = 0.0f;
    float offset = 0.0f;
    while (distanceLeft >= Negligible && speed >= Negligible) {
        Advance(speed * Time::Delta());
        // The sideways step goes by frames, so it has to be left out while time stands still.
        if (Time::Delta() != 0.0f)
            transform.SetLocalPosition(transform.LocalPosition() + side * offset);
        distanceLeft -= Distance(transform.Position(), position);
        position = transform.Position();

        clock = std::fmod(clock + Time::Delta(), 2.0f * Pi);
        // Used in the next pass, so the first step goes straight ahead.
        offset = Amplitude * std::sin(clock * Frequency);
        co_await NextStep();
        // A negative value can end the flight early: from 20 at -10 a second, it rests after about
        // 2 seconds and 20 units, short of the default MaxDistance.
        speed += Acceleration * Time::Delta();
    }
}

}  // namespace battle
