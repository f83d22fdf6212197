/*
 * Keeps objects, wired events and an optional fade canvas in step with a toggle. Enabling applies
 * the toggle's current value and then subscribes, so that later changes arrive through Refresh
 * until the component is disabled. Both routes switch the same objects and differ in the events
 * they raise.
 */
#include "library/ui/ui_toggle.h"

#include "engine/data/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"

namespace library {

using namespace engine;

void UIToggle::Describe(TypeBuilder<UIToggle>& type)
{
    type.Field("_toggle", &UIToggle::_toggle);
    type.Field("_fadeDisabledCanvas", &UIToggle::_fadeDisabledCanvas);
    type.Field("_onObjects", &UIToggle::_onObjects);
    type.Field("_offObjects", &UIToggle::_offObjects);
    type.Field("_useEvents", &UIToggle::_useEvents);
    type.Field("_onToggleOn", &UIToggle::_onToggleOn);
    type.Field("_onToggleOff", &UIToggle::_onToggleOff);
    type.Field("_useOnEnableEvents", &UIToggle::_useOnEnableEvents);
    type.Field("_onEnableToggleOn", &UIToggle::_onEnableToggleOn);
    type.Field("_onEnableToggleOff", &UIToggle::_onEnableToggleOff);
    type.Method("SetInteractable", &UIToggle::SetInteractable);
}

bool UIToggle::IsInteractable() const
{
    // Needs the toggle to be known: either data sets it or an earlier enable has found it.
    return _toggle->IsInteractable();
}

void UIToggle::SetInteractable(bool interactable)
{
    _toggle->SetInteractable(interactable);
    if (_fadeDisabledCanvas)
        _fadeDisabledCanvas->GetObject().SetActive(!interactable);
}

void UIToggle::OnEnable()
{
    // A toggle set in data wins over the object's own. With neither, the component stays enabled
    // but does nothing.
    if (!_toggle)
        _toggle = GetComponent<Toggle>();
    if (!_toggle)
        return;

    // The toggle may have changed while nobody was subscribed, so its value is read here rather
    // than awaited as an event.
    RefreshOnEnable(_toggle->IsOn());
    _toggle->ValueChanged.Add(*this, &UIToggle::Refresh);
    if (_fadeDisabledCanvas) {
        // Woken before it is sorted, so that its hooks run even when the toggle turns out to be free.
        _fadeDisabledCanvas->GetObject().SetActive(true);
        _fadeDisabledCanvas->SetOverridesSorting(true);
        // One above the canvas that holds this object, 6 over 5 for example, so that the fade is
        // drawn over the toggle.
        _fadeDisabledCanvas->SetSortingOrder(Canvas::Above(GetTransform()).SortingOrder() + 1);
        if (IsInteractable())
            _fadeDisabledCanvas->GetObject().SetActive(false);
    }
}

void UIToggle::OnDisable()
{
    if (_toggle)
        _toggle->ValueChanged.Remove(*this, &UIToggle::Refresh);
}

void UIToggle::Refresh(bool isOn)
{
    SwitchObjects(isOn);
    // The flag gates the events alone; the objects are switched either way.
    if (_useEvents)
        (isOn ? _onToggleOn : _onToggleOff).Raise();
}

void UIToggle::RefreshOnEnable(bool isOn)
{
    // Without events of its own, enabling is treated like a change and raises the regular ones, if
    // _useEvents allows. With them, _useEvents is not consulted.
    if (!_useOnEnableEvents) {
        Refresh(isOn);
        return;
    }
    SwitchObjects(isOn);
    (isOn ? _onEnableToggleOn : _onEnableToggleOff).Raise();
}

void UIToggle::SwitchObjects(bool isOn) const
{
    for (const Ref<SceneObject>& object : _onObjects) {
        if (object)
            object->SetActive(isOn);
    }
    // Runs after the other list, so an object named in both ends up in the state this one gives
    // it. Empty entries are skipped in both.
    for (const Ref<SceneObject>& object : _offObjects) {
        if (object)
            object->SetActive(!isOn);
    }
}

}  // namespace library
