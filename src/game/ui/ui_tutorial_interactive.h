#pragma once

#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace game {

class UITutorialInteractiveStep;

/// Walks the player through the steps below it, in hierarchy order, and then remembers that it is done and deactivates
/// itself. Activating its object starts it from the first step.
class UITutorialInteractive final : public engine::Component {
public:
    /// Seconds of game time before each step, during which the screen takes no touches.
    static constexpr float TransitionDuration = 1.0f;

    bool IsDone() const;
    void SetDone(bool done);

    const std::vector<engine::Ref<UITutorialInteractiveStep>>& Steps();
    void GoToNextStep() { SetStepIndex(_stepIndex + 1); }
    /// Passes over skipped steps. An index past the last finishes the tutorial.
    void SetStepIndex(int step);
    void TryInitialize();
    /// Shows that step and hides the others; -1 hides all.
    void RefreshSteps(int activeStepIndex);

    static void Describe(engine::TypeBuilder<UITutorialInteractive>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowAfterPause(int step);
    void Finish();

    std::string _saveKey;

    std::vector<engine::Ref<UITutorialInteractiveStep>> _steps;
    bool _isInitialized = false;
    int _stepIndex = -1;
    engine::Ref<engine::SceneObject> _uiBlocker;
};

}  // namespace game
