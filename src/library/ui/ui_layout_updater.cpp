/*
 * Switches the layout components on when enabled and off again in the second late frame. With
 * _updateOnceWhenActivated set, the component itself stays enabled after that; otherwise it
 * disables itself, and its disable hook freezes the layout, so that enabling it again starts
 * another pass.
 */
#include "library/ui/ui_layout_updater.h"

#include "engine/data/type_builder.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"

namespace library {

using namespace engine;

void UILayoutUpdater::Describe(TypeBuilder<UILayoutUpdater>& type)
{
    type.Field("_updateOnceWhenActivated", &UILayoutUpdater::_updateOnceWhenActivated);
}

void UILayoutUpdater::OnCreate()
{
    if (!_updateOnceWhenActivated)
        SetEnabled(false);
}

void UILayoutUpdater::OnEnable()
{
    SetLayoutEnabled(true);
    _timer = LayoutFrames;
}

void UILayoutUpdater::OnLateFrame()
{
    // The first late frame takes the timer from 2 to 1 and returns; the second reaches 0 and goes
    // on. At 0 nothing returns early, so with the flag set the layout components are switched off
    // again in each later frame too.
    if (_timer > 0 && --_timer > 0)
        return;
    if (_updateOnceWhenActivated)
        SetLayoutEnabled(false);
    else
        SetEnabled(false);
}

void UILayoutUpdater::SetLayoutEnabled(bool enabled) const
{
    if (auto* fitter = GetComponent<ContentSizeFitter>())
        fitter->SetEnabled(enabled);
    if (auto* group = GetComponent<LayoutGroup>())
        group->SetEnabled(enabled);
}

}  // namespace library
