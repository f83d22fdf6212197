/*
 * Places a spinning ring with four arrows around an attack target and sizes it to fit. SetTarget
 * drives everything: a new target sets the radius and activates the object, and null deactivates
 * it. While it is active, the late frame turns the ring and moves it to the target's navigator
 * position. The radius is worked out only when the target changes, so a later change of the
 * target's size does not show.
 */
#include "battle/ui/attack_cursor.h"

#include "battle/battle_actor.h"
#include "battle/fx/battle_actor_fx.h"
#include "battle/ui/tiled_circle_cursor.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

namespace {

constexpr float TargetMargin = 0.15f;
constexpr float MinRadius = 0.7f;
constexpr float MaxRadius = 1.2f;
constexpr float ArrowMargin = 0.1f;
constexpr float TurnPeriod = 2.0f;  // seconds

}  // namespace

void AttackCursor::Describe(TypeBuilder<AttackCursor>& type)
{
    type.Field("_manualAttackCursor", &AttackCursor::_manualAttackCursor).Required();
    type.Field("_manualAttackCursorGlow", &AttackCursor::_manualAttackCursorGlow).Required();
    type.Field("_arrowTopTransform", &AttackCursor::_arrowTopTransform).Required();
    type.Field("_arrowRightTransform", &AttackCursor::_arrowRightTransform).Required();
    type.Field("_arrowBottomTransform", &AttackCursor::_arrowBottomTransform).Required();
    type.Field("_arrowLeftTransform", &AttackCursor::_arrowLeftTransform).Required();
    type.Field("_manualArrowsObject", &AttackCursor::_manualArrowsObject).Required();
}

float AttackCursor::Radius() const
{
    return _manualAttackCursor->Radius();
}

void AttackCursor::SetTarget(BattleActor* target)
{
    // A destroyed target is still there to be cleared.
    if (target ? target == _target.Get() : !_target.IsSet())
        return;

    // Read before _target is overwritten. It is false for a destroyed target as well, in which
    // case the object is simply activated again.
    const bool hadTarget = static_cast<bool>(_target);
    _target = target;
    if (!target) {
        GetObject().SetActive(false);
        return;
    }
    const BattleActorFX* fx = target->GetBattleActorFX();
    // A UI radius of 0.8 gives 0.95; 0.3 gives 0.45, raised to 0.7; 1.5 gives 1.65, cut to 1.2. A
    // target without an FX component gets the minimum.
    SetRadius(Clamp((fx ? fx->UIRadius() : 0.0f) + TargetMargin, MinRadius, MaxRadius));
    if (!hadTarget)
        GetObject().SetActive(true);
}

void AttackCursor::OnLateFrame()
{
    // The angle comes from the clock, not from adding up steps, so it cannot drift: at 2.5
    // seconds, Repeat leaves 0.5, and 0.5 * 180 is 90 degrees.
    GetTransform().SetLocalEulerAngles({0.0f, Repeat(Time::Now(), TurnPeriod) * (360.0f / TurnPeriod), 0.0f});
    // If the target has been destroyed, the ring keeps turning at its last position until
    // SetTarget(nullptr) hides it.
    if (_target)
        GetTransform().SetLocalPosition(_target->GetNavigator().PositionCenter());
}

void AttackCursor::SetRadius(float radius)
{
    _manualAttackCursor->SetRadius(radius);
    _manualAttackCursorGlow->SetRadius(radius);

    const float distance = radius + ArrowMargin;
    _arrowTopTransform->SetLocalPosition(Vectors::Forward * distance);
    _arrowRightTransform->SetLocalPosition(Vectors::Right * distance);
    _arrowBottomTransform->SetLocalPosition(Vectors::Back * distance);
    _arrowLeftTransform->SetLocalPosition(Vectors::Left * distance);
}

}  // namespace battle
