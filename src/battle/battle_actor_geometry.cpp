/*
 * Measures how far a point or another actor is, at what angle it lies and whether the way to it is
 * clear. The overloads for transforms and actors reduce to those for a point. Heights are left out
 * of the distances and of the direction to the target, but count in the obstacle test.
 */
#include "battle/battle_actor.h"
#include "engine/physics/physics.h"
#include "library/extenders/number_extenders.h"
#include "library/extenders/vector_extenders.h"
#include "library/navigation/navigator.h"
#include "library/utils/vector3_utils.h"

namespace battle {

using namespace engine;
using namespace library;

float BattleActor::DistanceXZTo(Vector3 position, bool ignoreRadius) const
{
    const float distance = Vector3Utils::DistanceXZ(GetTransform().Position(), position);
    return ignoreRadius ? distance : RangeMin(distance - Stats().Radius, 0);
}

float BattleActor::DistanceXZTo(const Transform& position, bool ignoreRadius) const
{
    return DistanceXZTo(position.Position(), ignoreRadius);
}

float BattleActor::DistanceXZTo(const BattleActor& otherCharacter, bool ignoreRadius) const
{
    // Asks for the distance between the centres, because both radii come off below; otherwise this
    // actor's own radius would count twice.
    const float distance = DistanceXZTo(otherCharacter.GetTransform(), true);
    return ignoreRadius ? distance : RangeMin(distance - (Stats().Radius + otherCharacter.Stats().Radius), 0);
}

float BattleActor::SqrDistanceXZTo(Vector3 position) const
{
    return Vector3Utils::SqrDistanceXZ(GetTransform().Position(), position);
}

float BattleActor::SqrDistanceXZTo(const BattleActor& otherCharacter) const
{
    return SqrDistanceXZTo(otherCharacter.GetTransform().Position());
}

float BattleActor::AngleXZTo(Vector3 position) const
{
    return Angle(GetNavigator().GetDirection(), Normalized(Y(position - GetTransform().Position(), 0.0f)));
}

float BattleActor::AngleXZTo(const BattleActor& otherCharacter) const
{
    return AngleXZTo(otherCharacter.GetTransform().Position());
}

bool BattleActor::IsFacing(const BattleActor& otherCharacter) const
{
    return AngleXZTo(otherCharacter) < Stats().AttackAngularRange;
}

bool BattleActor::IsLineOfSightBlockedByObstacle(Vector3 position, LayerMask layerMask, float radius) const
{
    const Vector3 center = GetNavigator().PositionCenter();
    const Vector3 line = position - center;
    // The sphere starts one unit above the centre but keeps the direction and length of the line,
    // so it ends one unit above the position.
    return Physics::SphereCast(center + Vectors::Up, radius, Normalized(line), Length(line), layerMask).has_value();
}

}  // namespace battle
