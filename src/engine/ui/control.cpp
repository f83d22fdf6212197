/*
 * Counts presses, decides whether the control may act, and shows the matching look on its face.
 * Clicks and Submit both end in Activate, which derived classes supply, once IsUsable agrees. The
 * look is worked out again each late frame, so a changed flag or a group locked higher up shows
 * without any notice being sent. ShowLook returns at once when the look is the same as before.
 */
#include "engine/ui/control.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"

#include <algorithm>

namespace engine {

void Control::Describe(TypeBuilder<Control>& type)
{
    type.Base<CanvasPart>();
    type.Field("_isInteractable", &Control::_isInteractable);
    type.Field("_face", &Control::_face);
    type.Field("_pressedSprite", &Control::_pressedSprite);
    type.Field("_disabledSprite", &Control::_disabledSprite);
    type.Field("_pressedTint", &Control::_pressedTint);
    type.Field("_disabledTint", &Control::_disabledTint);
    type.Field("_content", &Control::_content);
    type.Field("_pressedOffset", &Control::_pressedOffset);
    type.Method("SetInteractable", &Control::SetInteractable);
    type.Method("Submit", &Control::Submit);
}

void Control::SetInteractable(bool interactable)
{
    _isInteractable = interactable;
}

bool Control::IsUsable() const
{
    if (!_isInteractable || !IsActiveAndEnabled())
        return false;
    // Starts at the control's own object, so a group beside it counts too. One locked group is
    // enough, and an unlocked group further down does not lift it.
    for (const Transform* above = &GetTransform(); above; above = above->Parent()) {
        const auto* group = above->GetObject().GetComponent<CanvasGroup>();
        if (group && group->IsEnabled() && !group->IsInteractable())
            return false;
    }
    return true;
}

void Control::Submit()
{
    if (!IsUsable())
        return;
    // Set before Activate, so that if the action disables the control, OnDisable still clears the
    // flash.
    _flashEnd = Time::UnscaledNow() + SubmitFlashDuration;
    Activate();
}

void Control::OnPointerDown(const PointerEvent& /*event*/)
{
    ++_pressCount;
}

void Control::OnPointerUp(const PointerEvent& /*event*/)
{
    // Held at zero because disabling clears the count, and the release of a pointer that was down
    // at the time may still arrive.
    _pressCount = std::max(0, _pressCount - 1);
}

void Control::OnPointerClick(const PointerEvent& /*event*/)
{
    if (IsUsable())
        Activate();
}

void Control::OnEnable()
{
    ShowLook(CurrentLook());
}

void Control::OnLateFrame()
{
    ShowLook(CurrentLook());
}

void Control::OnDisable()
{
    _pressCount = 0;
    _flashEnd = -Infinity;
    // Puts back the content, sprite and tint. Normal is asked for directly, since CurrentLook
    // gives Disabled for a control that is not enabled.
    ShowLook(Look::Normal);
}

Control::Look Control::CurrentLook() const
{
    if (!IsUsable())
        return Look::Disabled;
    return IsPressed() || Time::UnscaledNow() < _flashEnd ? Look::Pressed : Look::Normal;
}

void Control::ShowLook(Look look)
{
    if (look == _look)
        return;

    // The offset is added on entering Pressed and taken off on leaving it, rather than restoring a
    // saved position, so moves made by the game in between survive. With the default offset,
    // content at y = 5 goes to -5 and back to 5.
    if (_content && (look == Look::Pressed || _look == Look::Pressed)) {
        const Vector2 shift = look == Look::Pressed ? _pressedOffset : -_pressedOffset;
        _content->SetAnchoredPosition(_content->AnchoredPosition() + shift);
    }
    _look = look;

    Graphic* face = _face.IsSet() ? _face.Get() : GetComponent<Graphic>();
    if (!face)
        return;
    Sprite* sprite = nullptr;
    Color tint = Colors::White;
    if (look != Look::Normal) {
        sprite = (look == Look::Pressed ? _pressedSprite : _disabledSprite).Get();
        tint = look == Look::Pressed ? _pressedTint : _disabledTint;
    }

    auto* image = dynamic_cast<UIImage*>(face);
    if (image)
        image->SetOverrideSprite(sprite);
    // A swapped sprite is shown without a tint. A face that is not a UIImage cannot swap, so it
    // takes the tint even where a sprite is given.
    face->SetTint(image && sprite ? Colors::White : tint);
}

}  // namespace engine
