#pragma once

#include "engine/ui/control.h"

namespace engine {

class Toggle;

/// Lets only one of the toggles that name it be on.
class ToggleGroup final : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    static void Describe(TypeBuilder<ToggleGroup>& type);

private:
    friend class Toggle;

    bool HasOtherOn(const Toggle& toggle) const;
    void SwitchOthersOff(const Toggle& toggle, bool notifies);

    bool _allowsNone = false;
    std::vector<Ref<Toggle>> _toggles;  // the enabled ones
};

/// An on/off control that a click flips.
class Toggle final : public Control {
public:
    /// Raised only on a change, by a click or from code.
    Event<bool> ValueChanged;

    bool IsOn() const { return _isOn; }
    /// The only one that is on in a group stays on, unless the group allows none.
    void SetOn(bool on) { Set(on, true); }
    void SetOnSilently(bool on) { Set(on, false); }
    void SetGroup(ToggleGroup* group);

    static void Describe(TypeBuilder<Toggle>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Activate() override;

private:
    friend class ToggleGroup;

    void Set(bool on, bool notifies);
    void JoinGroup();
    void LeaveGroup();
    void ShowValue();

    bool _isOn = false;
    Ref<Graphic> _check;  // enabled exactly while on
    Ref<ToggleGroup> _group;
};

}  // namespace engine
