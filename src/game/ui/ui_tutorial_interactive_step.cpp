/*
 * Takes a step from hidden to completed. Show activates the object, listens to the target and
 * starts a routine that places the step at the end of the frame, fades it in and may complete it
 * by timer. A click, a toggle or the timer ends in Complete, which only raises StepCompleted;
 * hiding is left to whoever listens. Hide and Dismiss both undo the listening.
 */
#include "game/ui/ui_tutorial_interactive_step.h"

#include "engine/data/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_tweens.h"

namespace game {

using namespace engine;

void UITutorialInteractiveStep::Describe(TypeBuilder<UITutorialInteractiveStep>& type)
{
    type.Requires<CanvasGroup>();
    type.Field("_target", &UITutorialInteractiveStep::_target).Required();
    type.Field("_showDelay", &UITutorialInteractiveStep::_showDelay);
    type.Field("_useAutoCompletion", &UITutorialInteractiveStep::_useAutoCompletion);
    type.Field("_autoCompleteDelay", &UITutorialInteractiveStep::_autoCompleteDelay);
    type.Field("_onHide", &UITutorialInteractiveStep::_onHide);
    type.Method("Complete", &UITutorialInteractiveStep::Complete);
}

RectTransform& UITutorialInteractiveStep::Target() const
{
    return *_target;
}

void UITutorialInteractiveStep::SetTarget(RectTransform& target)
{
    _target = target;
}

void UITutorialInteractiveStep::Show()
{
    // Showing a step twice would otherwise add its listener twice.
    if (GetObject().IsActiveSelf())
        return;
    GetObject().SetActive(true);
    if (_useAutoCompletion)
        ListenToTarget();
    // Keeps the step unseen until it has been moved onto its target.
    RequireComponent<CanvasGroup>().SetAlpha(0.0f);
    StartRoutine(PlaceAtFrameEnd(), Segment::EndOfFrame);
}

void UITutorialInteractiveStep::Hide()
{
    if (!GetObject().IsActiveSelf())
        return;
    // Dismiss comes first, so handlers of the hide event find the step already inactive.
    Dismiss();
    _onHide.Raise();
}

void UITutorialInteractiveStep::Dismiss()
{
    if (_targetButton)
        _targetButton->Clicked.Remove(*this, &UITutorialInteractiveStep::OnButtonClick);
    if (_targetToggle)
        _targetToggle->ValueChanged.Remove(*this, &UITutorialInteractiveStep::OnToggleClick);
    GetObject().SetActive(false);
}

void UITutorialInteractiveStep::Complete()
{
    if (GetObject().IsActiveSelf())
        StepCompleted.Raise();
}

void UITutorialInteractiveStep::SnapToTarget()
{
    // Uses the centre of the rect, not the target's origin, so the pivot does not matter: a rect
    // from (0, 0) to (100, 40) gives the local point (50, 20), which is then taken to world space.
    const Rect area = _target->LocalRect();
    GetTransform().SetPosition(_target->GetTransform().TransformPoint(Vector3(area.Center(), 0.0f)));
    RequireComponent<RectTransform>().SetSizeDelta(area.Size);
}

void UITutorialInteractiveStep::ListenToTarget()
{
    _targetButton = _target->GetComponentInChildren<Button>();
    // A button takes precedence, and a toggle is looked for only without one. With neither, the
    // step ends by its timer or an outside call to Complete.
    _targetToggle = _targetButton ? nullptr : _target->GetComponentInChildren<Toggle>();
    if (_targetButton)
        _targetButton->Clicked.Add(*this, &UITutorialInteractiveStep::OnButtonClick);
    else if (_targetToggle)
        _targetToggle->ValueChanged.Add(*this, &UITutorialInteractiveStep::OnToggleClick);
}

void UITutorialInteractiveStep::OnToggleClick(bool isOn)
{
    if (isOn)
        Complete();
}

// By then the target has been laid out.
Routine UITutorialInteractiveStep::PlaceAtFrameEnd()
{
    co_await NextStep();
    SnapToTarget();
    co_await Appear();
}

Routine UITutorialInteractiveStep::Appear()
{
    if (_showDelay > 0.0f)
        co_await Wait(_showDelay);
    // The fade is not awaited. With a show delay of 0.5 and a completion delay of 2, the step
    // completes 2.5 seconds after it was placed.
    Tweens::Fade(RequireComponent<CanvasGroup>(), 1.0f, FadeDuration);
    if (_useAutoCompletion && _autoCompleteDelay > 0.0f) {
        co_await Wait(_autoCompleteDelay);
        Complete();
    }
}

}  // namespace game
