/*
 * Keeps a list of targets and places one marker on one of them. Registering and unregistering edit
 * the list and choose the current target through SetCurrentTarget, which copies its position. The
 * object's activation and the canvas's enabled state are separate switches, and the marker is
 * drawn only when both are on.
 */
#include "game/ui/ui_tutorial_tap_here.h"

#include "engine/data/type_builder.h"
#include "engine/ui/canvas.h"
#include <algorithm>

namespace game {

using namespace engine;

void UITutorialTapHere::Describe(TypeBuilder<UITutorialTapHere>& type)
{
    type.Requires<Canvas>();
    type.Method("SetHidden", &UITutorialTapHere::SetHidden);
    type.Method("SetCurrentTarget", &UITutorialTapHere::SetCurrentTarget);
    type.Method("RegisterTarget", &UITutorialTapHere::RegisterTarget);
    type.Method("UnregisterTarget", &UITutorialTapHere::UnregisterTarget);
    type.Method("ClearTutorialTapHere", &UITutorialTapHere::ClearTutorialTapHere);
    type.Method("Show", &UITutorialTapHere::Show);
}

bool UITutorialTapHere::IsHidden() const
{
    return !RequireComponent<Canvas>().IsEnabled();
}

void UITutorialTapHere::SetHidden(bool hidden)
{
    RequireComponent<Canvas>().SetEnabled(!hidden);
}

void UITutorialTapHere::SetCurrentTarget(Transform* target)
{
    // The same target is not copied again, even if it has moved.
    if (target == CurrentTarget())
        return;
    _currentTarget = target;
    if (target)
        GetTransform().SetPosition(target->Position());
}

void UITutorialTapHere::RegisterTarget(Transform& target)
{
    if (std::ranges::find(_targets, Ref(target)) != _targets.end())
        return;
    _targets.emplace_back(target);
    // While other targets are listed but none is current, a new one is only added to the list.
    if (_targets.size() == 1 || _currentTarget) {
        SetCurrentTarget(&target);
        GetObject().SetActive(true);
    }
}

void UITutorialTapHere::UnregisterTarget(Transform& target)
{
    if (std::erase(_targets, Ref(target)) == 0)
        return;
    // With A, B and C listed, removing C moves the marker to B, while removing A leaves it on C.
    if (_targets.empty())
        ClearTutorialTapHere();
    else
        SetCurrentTarget(_targets.back().Get());
}

void UITutorialTapHere::ClearTutorialTapHere()
{
    _targets.clear();
    // Without this, registering the same target again would look unchanged and its position would
    // not be copied.
    _currentTarget = nullptr;
    GetObject().SetActive(false);
}

}  // namespace game
