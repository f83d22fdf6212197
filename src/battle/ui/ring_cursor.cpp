/*
 * Draws a ring-shaped aim or danger marker and corrects the highlighting of characters near it.
 * InitializeDimensions gives an aim its full size and a round trigger, while a danger starts at
 * nothing and is sized by UpdateDangerFill as it fades in and fills. OnLateFrame then works on the
 * characters the base class has collected, because the round trigger cannot tell the hole from the
 * band.
 */
#include "battle/ui/ring_cursor.h"

#include "battle/actions/battle_actor_target_provider.h"
#include "battle/battle_actor.h"
#include "battle/fx/battle_actor_fx.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "library/fx/shapes/ring_shape.h"
#include "library/navigation/navigator.h"

#include <algorithm>

namespace battle {

using namespace engine;

void RingCursor::Describe(TypeBuilder<RingCursor>& type)
{
    type.Base<AbilityShapeCursor>();
    type.Requires<CapsuleCollider>();
    type.Requires<library::RingShape>();
    type.Field("_radius", &RingCursor::_radius);
    type.Field("_width", &RingCursor::_width);
}

void RingCursor::OnCreate()
{
    AbilityShapeCursor::OnCreate();
    AdoptShapes(_ringShape, _ringFillShape);
}

void RingCursor::InitializeDimensions()
{
    if (ShowsDanger()) {
        _ringShape->Set(0.0f, 0.0f);
    } else {
        _ringShape->Set(_radius, _width);
        SizeRoundTrigger(_ringShape->OuterRadius());
    }
    if (_ringFillShape)
        _ringFillShape->Set(_ringShape->InnerRadius(), 0.0f);
}

// Radius and width grow together, so the ring keeps its proportions while it fades in. The fill is
// measured from the drawn ring: with radius 4, width 2, full growth and a ratio of 0.5, the inner
// edge is at 3 and the fill is 1 wide around 3.5, from 3 to 4.
void RingCursor::UpdateDangerFill(float fillRatio)
{
    const float growth = FadeInRatio();
    _ringShape->Set(growth * _radius, growth * _width);
    const float filledWidth = fillRatio * _ringShape->Width();
    if (_ringFillShape)
        _ringFillShape->Set(_ringShape->InnerRadius() + 0.5f * filledWidth, filledWidth);
}

void RingCursor::UpdateTransform(const IBattleActorTargetProvider& aim)
{
    // An aim without a source leaves the ring where it was.
    if (AimMode() != ActionAimMode::Self)
        GetTransform().SetPosition(aim.AimedPosition());
    else if (const BattleActor* source = aim.Source())
        GetTransform().SetPosition(source->GetNavigator().PositionCenter());
}

void RingCursor::OnLateFrame()
{
    constexpr float UnlitBelow = 0.001f;

    AbilityShapeCursor::OnLateFrame();
    // The trigger covers the hole too. Deliberately, height counts in the distance, and the band lights everyone on it
    // whatever the highlighting mode has decided.
    for (const Ref<BattleActorFX>& character : LivingEnteredCharacters()) {
        const Vector3 center = character->GetBattleActor().GetNavigator().PositionCenter();
        // With an inner edge at 3 and an FXRadius of 1, the hole ends at 2.5. Inside it only a
        // positive highlighting is taken away; a negative one stays.
        const float holeRadius = _ringShape->InnerRadius() - 0.5f * character->FXRadius();
        if (Distance(center, GetTransform().Position()) < holeRadius)
            character->SetHighlighting(std::min(character->Highlighting(), 0.0f));
        else if (std::abs(character->Highlighting()) < UnlitBelow)
            character->SetHighlighting(UniformHighlightingIntensity);
    }
}

}  // namespace battle
