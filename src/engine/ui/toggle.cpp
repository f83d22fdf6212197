/*
 * Keeps an on/off value, shows it by enabling a check graphic, and lets a group limit how many
 * toggles are on. Toggles enter the group's list when enabled and leave it when disabled. Changes
 * of value go through Toggle::Set, which asks the group before going off and has it switch the
 * others off after going on.
 */
#include "engine/ui/toggle.h"

#include "engine/data/type_builder.h"
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Describe(TypeBuilder<ToggleGroup>& type)
{
    type.Field("_allowsNone", &ToggleGroup::_allowsNone);
}

bool ToggleGroup::HasOtherOn(const Toggle& toggle) const
{
    return std::ranges::any_of(_toggles, [&](Ref<Toggle> other) { return other && other != &toggle && other->IsOn(); });
}

void ToggleGroup::SwitchOthersOff(const Toggle& toggle, bool notifies)
{
    // A listener may change who is in the group.
    for (const Ref<Toggle>& other : std::vector(_toggles)) {
        if (other && other != &toggle)
            other->Set(false, notifies);
    }
}

void Toggle::Describe(TypeBuilder<Toggle>& type)
{
    type.Base<Control>();
    type.Field("_isOn", &Toggle::_isOn);
    type.Field("_check", &Toggle::_check);
    type.Field("_group", &Toggle::_group);
    type.Field("ValueChanged", &Toggle::ValueChanged);
    type.Method("SetOn", &Toggle::SetOn);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    // Must come before _group changes, or the old group would keep this toggle in its list.
    LeaveGroup();
    _group = group;
    if (IsActiveAndEnabled())
        JoinGroup();
}

void Toggle::OnEnable()
{
    Control::OnEnable();
    JoinGroup();
    ShowValue();
}

void Toggle::OnDisable()
{
    LeaveGroup();
    Control::OnDisable();
}

void Toggle::Activate()
{
    SetOn(!_isOn);
}

void Toggle::Set(bool on, bool notifies)
{
    if (on == _isOn)
        return;
    // A toggle outside the list, such as a disabled one, may go off even if that leaves none on.
    const bool isGrouped = _group && std::ranges::count(_group->_toggles, Ref(*this)) > 0;
    if (!on && isGrouped && !_group->_allowsNone && !_group->HasOtherOn(*this))
        return;

    // Set before the others are switched off: each of them may go off only if it finds another
    // listed toggle on. Their listeners hear of it before this one's do.
    _isOn = on;
    ShowValue();
    if (on && _group)
        _group->SwitchOthersOff(*this, notifies);
    if (notifies)
        ValueChanged.Raise(on);
}

void Toggle::JoinGroup()
{
    if (!_group)
        return;
    // A newcomer gives way, so that copying the toggle that is on does not move the choice.
    if (_isOn && _group->HasOtherOn(*this))
        Set(false, false);
    _group->_toggles.emplace_back(this);
}

void Toggle::LeaveGroup()
{
    if (_group)
        std::erase(_group->_toggles, Ref(*this));
}

void Toggle::ShowValue()
{
    if (_check)
        _check->SetEnabled(_isOn);
}

}  // namespace engine
