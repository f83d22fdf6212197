/*
 * Runs a chain of steps in which each completion starts the next. Enabling begins at step 0;
 * SetStepIndex hides the old step, raises a blocker and starts a pause, after which ShowAfterPause
 * lowers the blocker and shows the new step. A step's StepCompleted event leads back to
 * SetStepIndex, until the index passes the last step and Finish records the result.
 */
#include "game/ui/ui_tutorial_interactive.h"

#include "engine/core/log.h"
#include "engine/data/type_builder.h"
#include "engine/platform/preferences.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_tutorial_interactive_step.h"
#include "library/ui/ui_utils.h"

namespace game {

using namespace engine;

void UITutorialInteractive::Describe(TypeBuilder<UITutorialInteractive>& type)
{
    type.Field("_saveKey", &UITutorialInteractive::_saveKey).Required();
    type.Method("GoToNextStep", &UITutorialInteractive::GoToNextStep);
    type.Method("SetStepIndex", &UITutorialInteractive::SetStepIndex);
}

bool UITutorialInteractive::IsDone() const
{
    // Only the key's presence counts, not its value, so undoing it means deleting the key.
    return Preferences::Has(_saveKey);
}

void UITutorialInteractive::SetDone(bool done)
{
    if (done)
        Preferences::SetInt(_saveKey, 1);
    else
        Preferences::Delete(_saveKey);
}

const std::vector<Ref<UITutorialInteractiveStep>>& UITutorialInteractive::Steps()
{
    TryInitialize();
    return _steps;
}

void UITutorialInteractive::SetStepIndex(int step)
{
    // With four steps of which 1 and 2 are skipped, a call with 1 lands on 3. If 3 is skipped too,
    // the index becomes 4 and the tutorial finishes.
    for (; step < Count(_steps) && At(_steps, step)->IsSkipped; ++step)
        Log::Info("{} skipped", At(_steps, step)->Name());
    _stepIndex = step;

    RefreshSteps(-1);
    // Nothing would lift the blocker of a tutorial that is not running.
    if (!GetObject().IsActiveInHierarchy())
        return;
    _uiBlocker->SetActive(true);
    GameUI::Instance().SetControlEnabled(false);
    if (step < Count(_steps))
        StartRoutine(ShowAfterPause(step));
    else
        Finish();
}

void UITutorialInteractive::TryInitialize()
{
    // Steps() may come here before the first activation. A second pass would add every handler
    // twice and create another blocker.
    if (_isInitialized)
        return;
    _steps = GetComponentsInChildren<UITutorialInteractiveStep>(Search::IncludeInactive);
    for (int i = 0; i < Count(_steps); ++i)
        At(_steps, i)->StepCompleted.Add(*this, [this, i] { SetStepIndex(i + 1); });
    _uiBlocker = library::UIUtils::CreateBlocker(*this);
    _uiBlocker->SetActive(false);
    _isInitialized = true;
}

void UITutorialInteractive::RefreshSteps(int activeStepIndex)
{
    for (int i = 0; i < Count(_steps); ++i) {
        if (i == activeStepIndex)
            At(_steps, i)->Show();
        else
            At(_steps, i)->Hide();
    }
}

void UITutorialInteractive::OnEnable()
{
    TryInitialize();
    // Switched off directly rather than through Hide, which would raise the hide event of steps
    // that were never shown.
    for (const Ref<UITutorialInteractiveStep>& step : _steps)
        step->GetObject().SetActive(false);
    SetStepIndex(0);
}

// Control is deliberately left off; only finishing gives it back.
void UITutorialInteractive::OnDisable()
{
    for (const Ref<UITutorialInteractiveStep>& step : _steps) {
        if (step)
            step->Dismiss();
    }
    // If only a parent was deactivated, this clears the object's own flag as well, so the tutorial
    // does not restart when the parent returns.
    GetObject().SetActive(false);
    if (_uiBlocker)
        _uiBlocker->SetActive(false);
}

Routine UITutorialInteractive::ShowAfterPause(int step)
{
    co_await Wait(TransitionDuration);
    _uiBlocker->SetActive(false);
    RefreshSteps(step);
}

void UITutorialInteractive::Finish()
{
    SetDone(true);
    GameUI::Instance().SetControlEnabled(true);
    _uiBlocker->SetActive(false);
    GetObject().SetActive(false);
}

}  // namespace game
