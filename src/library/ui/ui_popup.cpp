/*
 * Drives a popup through its display states with tweened fades and zooms. Show and Hide start a
 * sequence and then announce the state that begins; the sequence's completion announces the state
 * that ends it. Each change goes through SetDisplayState, which runs the matching hook. The waits
 * subscribe to nothing and poll the state instead.
 */
#include "library/ui/ui_popup.h"

#include "engine/data/type_builder.h"
#include "engine/routines/post.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "library/ui/expand_fullscreen.h"

namespace library {

using namespace engine;

namespace {

using State = UIPopup::DisplayStateType;

// HideInstant passes through Hiding and reaches Hidden within one call, so a look once a frame
// would miss Hiding if Hidden did not count for it.
bool HasReached(const UIPopup& popup, State wanted)
{
    return popup.DisplayState() == wanted || (wanted == State::Hiding && popup.DisplayState() == State::Hidden);
}

Routine WaitFor(Ref<const UIPopup> popup, State wanted)
{
    // The reference is tested before each look, because the popup can be destroyed between two
    // steps.
    while (popup && !HasReached(*popup, wanted))
        co_await NextStep();
}

// Resolves at once if the state is already reached, and otherwise posts itself to look again. The
// same answer is handed on from try to try, so the one returned to the caller is the one that gets
// resolved. The lambda holds a copy of it, since the default argument does not outlive the
// caller's expression.
Async<> ResolveAt(const UIPopup& popup, State wanted, const Async<>& answer = {})
{
    if (HasReached(popup, wanted))
        answer.Resolve();
    else
        Post(popup, [&popup, wanted, answer] { ResolveAt(popup, wanted, answer); });
    return answer;
}

}  // namespace

void UIPopup::Describe(TypeBuilder<UIPopup>& type)
{
    type.Field("_content", &UIPopup::_content).Required();
    type.Field("_forceFullscreen", &UIPopup::_forceFullscreen);
    type.Method("Show", &UIPopup::Show);
    type.Method("Hide", &UIPopup::Hide);
    type.Method("HideInstant", &UIPopup::HideInstant);
}

void UIPopup::Show()
{
    if (!CanShow())
        return;
    // A hide that outlived the content would switch it off again.
    for (const Tween& sequence : std::exchange(_sequences, {}))
        sequence.Kill();

    // Content and popup are both switched on before the sequence is made.
    _content->SetActive(true);
    GetObject().SetActive(true);
    Animate(1.0f, 1.0f, State::Shown);
    SetDisplayState(State::Showing);
}

void UIPopup::Hide()
{
    if (!CanHide())
        return;
    Animate(0.0f, HiddenScale, State::Hidden);
    SetDisplayState(State::Hiding);
}

void UIPopup::HideInstant()
{
    if (!CanHide())
        return;
    // Going through Hide first makes OnHiding run before OnHidden. The sequence it starts is left
    // in the list: if the popup is still Hidden when that completes, SetDisplayState ignores the
    // repeat, and a Show before then kills it.
    Hide();
    LookHidden();
    SetDisplayState(State::Hidden);
}

Routine UIPopup::WaitForShownCoroutine() const
{
    return WaitFor(this, State::Shown);
}

Routine UIPopup::WaitForHidingCoroutine() const
{
    return WaitFor(this, State::Hiding);
}

Routine UIPopup::WaitForHiddenCoroutine() const
{
    return WaitFor(this, State::Hidden);
}

Async<> UIPopup::WaitForShownAsync() const
{
    return ResolveAt(*this, State::Shown);
}

Async<> UIPopup::WaitForHidingAsync() const
{
    return ResolveAt(*this, State::Hiding);
}

CanvasGroup& UIPopup::ContentGroup() const
{
    // Inactive objects are searched too, because the content may be off when OnCreate asks for the
    // group.
    auto* group = _content->GetComponentInChildren<CanvasGroup>(Search::IncludeInactive);
    if (!group)
        Fail("The popup content {} needs a CanvasGroup", _content->Path());
    return *group;
}

void UIPopup::LookHidden() const
{
    ContentGroup().SetAlpha(0.0f);
    _content->GetTransform().SetLocalScale(Vector3(HiddenScale));
}

void UIPopup::Animate(float alpha, float scale, State endState)
{
    // Both tweens start at 0 and so run side by side: on a first show, alpha goes from 0 to 1
    // while the scale goes from 1.1 to 1.
    _sequences.push_back(Tweens::MakeSequence(*this)
                             .Insert(0.0f, Tweens::Fade(ContentGroup(), alpha, AnimationDuration))
                             .Insert(0.0f, Tweens::Scale(_content->GetTransform(), Vector3(scale), AnimationDuration))
                             .SetUnscaled()
                             .OnComplete([this, endState] { SetDisplayState(endState); }));
}

void UIPopup::SetDisplayState(State state)
{
    // A repeated state is dropped, so hooks run on real changes alone.
    if (state == _displayState)
        return;
    // Stored before the hooks run, so a hook that reads DisplayState sees the new state.
    _displayState = state;
    switch (state) {
    case State::Hidden:
        // Switched off before OnHidden, so that a hook which calls Show there already passes the
        // default CanShow.
        _content->SetActive(false);
        OnHidden();
        break;
    case State::Showing:
        if (_forceFullscreen)
            CoverRootCanvas();
        OnShowing();
        break;
    case State::Shown: OnShown(); break;
    case State::Hiding: OnHiding(); break;
    }
}

void UIPopup::CoverRootCanvas() const
{
    auto& rect = RequireComponent<RectTransform>();
    const Vector3 scale = GetTransform().LocalScale();
    // The corners are measured at scale 1 and the scale is put back before the stretch, so a popup
    // scaled to 0.5 still hands over its full-size corners.
    GetTransform().SetLocalScale(Vectors::One);
    const auto unscaledCorners = rect.WorldCorners();
    GetTransform().SetLocalScale(scale);
    StretchOverRootCanvas(rect, unscaledCorners);
}

}  // namespace library
