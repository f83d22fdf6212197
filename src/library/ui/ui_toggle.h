#pragma once

#include "engine/scene/component.h"

namespace engine {
class Canvas;
class Toggle;
}  // namespace engine

namespace library {

/// Mirrors a toggle into the scene while enabled: switches objects, raises wired events, and veils a locked toggle.
class UIToggle final : public engine::Component {
public:
    bool IsInteractable() const;
    /// Unlike the toggle's own setter, also switches the fade canvas.
    void SetInteractable(bool interactable);

    static void Describe(engine::TypeBuilder<UIToggle>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh(bool isOn);
    void RefreshOnEnable(bool isOn);
    void SwitchObjects(bool isOn) const;

    engine::Ref<engine::Toggle> _toggle;              // the object's own when unset
    engine::Ref<engine::Canvas> _fadeDisabledCanvas;  // optional; shown while the toggle is locked
    std::vector<engine::Ref<engine::SceneObject>> _onObjects;
    std::vector<engine::Ref<engine::SceneObject>> _offObjects;
    bool _useEvents = false;
    engine::Event<> _onToggleOn;
    engine::Event<> _onToggleOff;
    bool _useOnEnableEvents = false;  // enabling raises the next two in place of the last two
    engine::Event<> _onEnableToggleOn;
    engine::Event<> _onEnableToggleOff;
};

}  // namespace library
