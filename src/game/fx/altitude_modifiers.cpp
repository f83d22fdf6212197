/*
 * Moves part of an object to another height while the object is inside a trigger area. The area's
 * enter and exit handlers look for an AltitudeModifiable on the other collider and call AddOffset
 * or RemoveOffset, and both end in MoveTo, which tweens the target's local y. A collider without
 * that component is ignored.
 */
#include "game/fx/altitude_modifiers.h"

#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "engine/tweens/tween.h"
#include "library/extenders/vector_extenders.h"

namespace game {

using namespace engine;

void AltitudeModifiable::AddOffset(float value)
{
    // Counts from the resting height, not the current one: -0.3 followed by 0.2 ends at _startY +
    // 0.2.
    MoveTo(_startY + value, Ease::InCubic);
}

void AltitudeModifiable::RemoveOffset()
{
    MoveTo(_startY, Ease::OutCubic);
}

void AltitudeModifiable::Describe(TypeBuilder<AltitudeModifiable>& type)
{
    type.Expects<Collider>();
    type.Field("_target", &AltitudeModifiable::_target).Required();
}

void AltitudeModifiable::OnCreate()
{
    _startY = _target->LocalPosition().y;
}

void AltitudeModifiable::MoveTo(float y, Ease ease)
{
    constexpr float Duration = 0.1f;
    Transform& target = *_target;
    // The setter reads the position afresh at each step, so x and z may change during the tween.
    Tweens::To(
        target, [&target] { return target.LocalPosition().y; },
        [&target](float value) { target.SetLocalPosition(library::Vector3Extender::Y(target.LocalPosition(), value)); },
        y, Duration)
        .SetEase(ease);
}

void AltitudeModifierArea::Describe(TypeBuilder<AltitudeModifierArea>& type)
{
    type.Requires<BoxCollider>();
    type.Field("_altitudeModifier", &AltitudeModifierArea::_altitudeModifier);
}

void AltitudeModifierArea::OnTriggerEnter(Collider& other)
{
    if (auto* modifiable = other.GetComponent<AltitudeModifiable>())
        modifiable->AddOffset(_altitudeModifier);
}

void AltitudeModifierArea::OnTriggerExit(Collider& other)
{
    if (auto* modifiable = other.GetComponent<AltitudeModifiable>())
        modifiable->RemoveOffset();
}

}  // namespace game
