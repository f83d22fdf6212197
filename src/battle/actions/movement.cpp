/*
 * Turns the ability's target position into a fixed destination, measured from the source's centre
 * along the line to the target, and hands it to the kind's own routine.
 */
#include "battle/actions/movement.h"

#include "battle/actions/ability_action_base.h"
#include "battle/battle_actor.h"
#include "engine/data/type_builder.h"
#include "library/extenders/number_extenders.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;
using namespace library;

namespace {

/// A target nearer than this gives no direction.
constexpr float MinSqrDistance = 0.001f;

}  // namespace

void Movement::Describe(TypeBuilder<Movement>& type)
{
    type.Field("_distanceOffset", &Movement::_distanceOffset);
    type.Field("_range", &Movement::_range);
}

Routine Movement::ExecutingCoroutine(AbilityActionBase& ability) const
{
    const Navigator& navigator = ability.Source()->GetNavigator();
    const Vector3 center = navigator.PositionCenter();
    Vector3 toTarget = ability.TargetPosition() - center;
    if (SqrLength(toTarget) < MinSqrDistance)
        toTarget = ability.MaxRange() * navigator.GetDirection();

    // With an offset of 2 and a range of 0 to 20, a target 6 units away gives a travel of 8, and
    // one 30 units away gives 20.
    const float travel = Range(Length(toTarget) + _distanceOffset, _range.x, _range.y);
    return ExecutingCoroutine(ability, center + Normalized(toTarget) * travel);
}

}  // namespace battle
