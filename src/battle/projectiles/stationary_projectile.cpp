#include "battle/projectiles/stationary_projectile.h"

#include "battle/layer.h"
#include "engine/data/type_builder.h"
#include "engine/physics/physics.h"
#include "library/extenders/number_extenders.h"
#include "library/utils/random_utils.h"

namespace battle {

using namespace engine;
using namespace library;

namespace {

constexpr int PlacementAttempts = 3;
constexpr float PitProbeRadius = 0.05f;
constexpr float PitProbeHeight = 5.0f;
constexpr float MinDuration = 0.1f;  // seconds

}  // namespace

void StationaryProjectile::Describe(TypeBuilder<StationaryProjectile>& type)
{
    type.Base<GenericProjectile>();
    type.Field("Duration", &StationaryProjectile::Duration);
    type.Field("RandomRadius", &StationaryProjectile::RandomRadius);
    type.Field("NoPit", &StationaryProjectile::NoPit);
}

bool StationaryProjectile::OnInitialize()
{
    return GenericProjectile::OnInitialize() && FindGround();
}

bool StationaryProjectile::FindGround()
{
    const bool isScattered = SpawnPosition() != SpawnPositionType::SourceFront && RandomRadius.y > 0.0f;
    if (!isScattered)
        return !IsOverForbiddenPit();

    Transform& transform = GetTransform();
    for (int attempt = 0; attempt < PlacementAttempts; ++attempt) {
        // Each attempt deliberately starts from where the last one ended.
        transform.SetLocalPosition(transform.LocalPosition() + RandomUtils::InsideRingXZ(RandomRadius));
        if (!IsOverForbiddenPit())
            return true;
    }
    return false;
}

bool StationaryProjectile::IsOverForbiddenPit() const
{
    const Vector3 above = GetTransform().Position() + Vectors::Up * PitProbeHeight;
    return NoPit &&
           Physics::SphereCast(above, PitProbeRadius, Vectors::Down, PitProbeHeight, Layer::MaskObstaclePhysicPit());
}

Routine StationaryProjectile::MoveCoroutine()
{
    co_await Wait(RangeMin(WarmUpDuration + Duration, MinDuration));
}

}  // namespace battle
