/*
 * Places an area, keeps it there for its duration and drives an optional danger cursor ahead of
 * that. OnCreate builds the cursor once, and OnInitialize then hides it, looks for a permitted
 * place and starts the danger time at 0. OnLateFrame passes that time on to the cursor until
 * MoveCoroutine sets it to -Infinity, the mark for leaving the cursor alone.
 */
#include "battle/projectiles/stationary_projectile.h"

#include "battle/battle_resources.h"
#include "battle/layer.h"
#include "battle/ui/circle_cursor.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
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
    type.Field("DangerDisplay", &StationaryProjectile::DangerDisplay);
}

CircleCursor* StationaryProjectile::CircleDangerCursor() const
{
    return _circleDangerCursor.Get();
}

void StationaryProjectile::OnCreate()
{
    GenericProjectile::OnCreate();
    if (DangerDisplay == AbilityCursorDangerDisplay::None)
        return;
    const auto* capsule = GetComponentInChildren<CapsuleCollider>(Search::IncludeInactive);
    if (!capsule)
        return;

    CircleCursor& cursor = Instantiate(*BattleResources::Instance().CircleDangerCursor(), &GetTransform());
    _circleDangerCursor = cursor;
    // The cursor reads its position from AimedPosition of this object, which has to be a component
    // for the setter to accept it.
    cursor.SetGameCharacterTargetProvider(this);
    cursor.SetRadius(capsule->Radius());
    cursor.SetDangerDisplay(DangerDisplay);
    cursor.SetDisplayState(AbilityCursorDisplayState::Danger);
    cursor.SetAimMode(ActionAimMode::Position);
    cursor.SetDangerDuration(PreProjectileDuration);
    cursor.Hide();
}

bool StationaryProjectile::OnInitialize()
{
    // The last flight may have ended before its cursor had faded.
    if (_circleDangerCursor)
        _circleDangerCursor->Hide();

    // The ground is searched after the base has succeeded, because the search moves the transform.
    if (!GenericProjectile::OnInitialize() || !FindGround())
        return false;
    if (DangerDisplay != AbilityCursorDangerDisplay::None)
        _dangerCurrentTime = 0.0f;
    return true;
}

bool StationaryProjectile::FindGround()
{
    // A place in front of the source is never scattered, whatever the radius.
    const bool isScattered = SpawnPosition() != SpawnPositionType::SourceFront && RandomRadius.y > 0.0f;
    if (!isScattered)
        return !IsOverForbiddenPit();

    Transform& transform = GetTransform();
    // As the offsets add up, an outer radius of 2 can carry the area up to 6 away by the third
    // attempt. Without NoPit the first attempt succeeds.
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
    // The probe starts 5 above the area and sweeps down 5, so it ends at the area's own height and
    // reaches just its radius below that.
    const Vector3 above = GetTransform().Position() + Vectors::Up * PitProbeHeight;
    return NoPit &&
           Physics::SphereCast(above, PitProbeRadius, Vectors::Down, PitProbeHeight, Layer::MaskObstaclePhysicPit());
}

void StationaryProjectile::OnLateFrame()
{
    if (_dangerCurrentTime < 0.0f)
        return;
    _dangerCurrentTime += Time::Delta();
    if (_circleDangerCursor)
        _circleDangerCursor->Display(_dangerCurrentTime);
}

Routine StationaryProjectile::MoveCoroutine()
{
    // From here the cursor flashes and fades by itself.
    _dangerCurrentTime = -Infinity;
    // The lower bound keeps the area for 0.1 seconds even if warm-up and duration are both 0.
    co_await Wait(RangeMin(WarmUpDuration + Duration, MinDuration));
}

}  // namespace battle
