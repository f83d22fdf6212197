/*
 * Sizes a disc cursor and its capsule trigger, and grows the disc and its fill while a danger
 * runs. OnCreate finds the shapes that the other methods use, so it has to run before them. An aim
 * gets its full radius and trigger in InitializeDimensions, while a danger starts at zero and
 * takes its size from UpdateDangerFill.
 */
#include "battle/ui/circle_cursor.h"

#include "battle/actions/battle_actor_target_provider.h"
#include "battle/battle_actor.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "library/fx/shapes/circle_shape.h"
#include "library/navigation/navigator.h"

namespace battle {

void CircleCursor::Describe(engine::TypeBuilder<CircleCursor>& type)
{
    type.Base<AbilityShapeCursor>();
    type.Requires<engine::CapsuleCollider>();
    type.Requires<library::CircleShape>();
    type.Field("_radius", &CircleCursor::_radius);
    type.Field("_circleShape", &CircleCursor::_circleShape);
    type.Field("_circleFillShape", &CircleCursor::_circleFillShape);
}

std::optional<engine::Color> CircleCursor::CurrentOutlineColor() const
{
    return _circleShape ? _circleShape->OutlineColor() : AbilityShapeCursor::CurrentOutlineColor();
}

void CircleCursor::OnCreate()
{
    AbilityShapeCursor::OnCreate();
    // Shapes already set through the described fields are kept. The fill may still be null
    // afterwards, hence the checks before its use.
    AdoptShapes(_circleShape, _circleFillShape);
}

void CircleCursor::InitializeDimensions()
{
    _circleShape->SetRadius(ShowsDanger() ? 0.0f : _radius);
    if (!ShowsDanger())
        SizeRoundTrigger(_circleShape->Radius());
    if (_circleFillShape)
        _circleFillShape->SetRadius(0.0f);
}

void CircleCursor::UpdateDangerFill(float fillRatio)
{
    // The background goes first because the fill is a share of its current radius. With _radius 4,
    // a fade-in ratio of 0.5 and a fill ratio of 0.1, the disc is 2 and the fill 0.2.
    _circleShape->SetRadius(FadeInRatio() * _radius);
    if (_circleFillShape)
        _circleFillShape->SetRadius(fillRatio * _circleShape->Radius());
}

void CircleCursor::UpdateTransform(const IBattleActorTargetProvider& aim)
{
    // A self-cast stays centred on its source wherever the aim points; without a source the disc
    // keeps its place.
    if (AimMode() != ActionAimMode::Self)
        AbilityShapeCursor::UpdateTransform(aim);
    else if (const BattleActor* source = aim.Source())
        GetTransform().SetLocalPosition(source->GetNavigator().PositionCenter());
}

}  // namespace battle
