/*
 * Flies a projectile out and back within one routine. The first loop advances it straight ahead
 * for the outward leg; the second steers it to where its source is now, until it is caught or the
 * source is dead or gone. Both move by speed times the frame's time and then wait a step.
 */
#include "battle/projectiles/boomerang_projectile.h"

#include "battle/battle_actor.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

namespace {

constexpr float Reach = 0.1f;  // how near counts as arrived, at either end

}  // namespace

void BoomerangProjectile::Describe(TypeBuilder<BoomerangProjectile>& type)
{
    type.Base<GenericProjectile>();
    type.Field("DistanceReturn", &BoomerangProjectile::DistanceReturn);
    type.Field("InitialSpeed", &BoomerangProjectile::InitialSpeed);
}

bool BoomerangProjectile::OnInitialize()
{
    if (!GenericProjectile::OnInitialize())
        return false;
    LeaveSourceBody();
    return true;
}

Routine BoomerangProjectile::MoveCoroutine()
{
    Transform& transform = GetTransform();
    const Vector3 start = transform.LocalPosition();
    const float speed = InitialSpeed;

    while (Distance(transform.Position(), start) <= DistanceReturn - Reach) {
        Advance(speed * Time::Delta());
        co_await NextStep();
    }
    // One step of rest at the far end before the turn.
    co_await NextStep();

    while (Source() && Source()->IsAlive() && Distance(SourcePosition(), transform.Position()) >= Reach) {
        const Vector3 home = SourcePosition();
        const float step = speed * Time::Delta();
        // A long step stops on the source, or it could jump over the catch again and again.
        const bool isCaught = step >= Distance(home, transform.Position());
        // Turning comes first, as the step below goes along Forward.
        transform.LookAt(home);
        transform.SetPosition(isCaught ? home : transform.Position() + transform.Forward() * step);

        // The wait comes before the break, so a caught projectile spends a step on its source
        // before the routine ends.
        co_await NextStep();
        if (isCaught)
            break;
    }
}

}  // namespace battle
