#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class RectTransform;
class Toggle;
}  // namespace engine

namespace game {

/// One step of a tutorial: it lays itself over a part of the HUD, fades in, and waits for the button or toggle there to
/// be used. It is shown exactly while its object is active, and its graphics must let touches through to the target.
class UITutorialInteractiveStep final : public engine::Component {
public:
    static constexpr float FadeDuration = 0.3f;  // seconds

    engine::Event<> StepCompleted;
    bool IsSkipped = false;

    engine::RectTransform& Target() const;
    void SetTarget(engine::RectTransform& target);

    void Show();
    void Hide();
    /// As Hide, but tells nobody: for a tutorial that is broken off.
    void Dismiss();
    /// Does nothing unless the step is shown, so a second click cannot skip the next one.
    void Complete();
    /// Covers the target as it is now; the step does not follow it.
    void SnapToTarget();

    static void Describe(engine::TypeBuilder<UITutorialInteractiveStep>& type);

private:
    void ListenToTarget();
    void OnButtonClick() { Complete(); }
    void OnToggleClick(bool isOn);
    engine::Routine PlaceAtFrameEnd();
    engine::Routine Appear();

    engine::Ref<engine::RectTransform> _target;
    float _showDelay = 0.0f;          // seconds
    bool _useAutoCompletion = true;   // otherwise only Complete ends the step
    float _autoCompleteDelay = 0.0f;  // seconds from the fade's start; 0 or less for no timer
    engine::Event<> _onHide;

    engine::Ref<engine::Button> _targetButton;
    engine::Ref<engine::Toggle> _targetToggle;
};

}  // namespace game
