/*
 * Turns pages through the paged view and lets its PageChanged event do the rest. The button and
 * the dots only ask for a page; OnStepChanged then sets the button's text and locks it briefly. On
 * the last page the button records the popup as done and deactivates it, and disabling returns
 * control to the player.
 */
#include "game/ui/ui_tutorial_popup.h"

#include "engine/data/type_builder.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/paged_view.h"
#include "engine/ui/toggle.h"
#include "game/ui/game_ui.h"

namespace game {

using namespace engine;

void UITutorialPopup::Describe(TypeBuilder<UITutorialPopup>& type)
{
    type.Field("_saveKey", &UITutorialPopup::_saveKey).Required();
    type.Field("_scrollView", &UITutorialPopup::_scrollView).Required();
    type.Field("_button", &UITutorialPopup::_button).Required();
    type.Field("_buttonText", &UITutorialPopup::_buttonText).Required();
}

bool UITutorialPopup::IsDone() const
{
    return Preferences::Has(_saveKey);
}

void UITutorialPopup::SetDone(bool done) const
{
    if (done)
        Preferences::SetInt(_saveKey, 1);
    else
        Preferences::Delete(_saveKey);
}

void UITutorialPopup::OnCreate()
{
    // Counted once; the dots, the button's text and the closing all rely on this number.
    _stepCount = _scrollView->PageCount();
    for (int page = 0; page < _stepCount; ++page)
        _scrollView->Content()->GetTransform().Child(page).GetObject().SetActive(true);
    MakeDots();
    _button->Clicked.Add(*this, &UITutorialPopup::Advance);
    _scrollView->PageChanged.Add(*this, &UITutorialPopup::OnStepChanged);
}

void UITutorialPopup::OnEnable()
{
    GameUI::Instance().SetControlEnabled(false);
    // The view may stand on any page when the popup opens, so text and lock are set for that page.
    OnStepChanged(_scrollView->CurrentPage());
}

void UITutorialPopup::OnDisable()
{
    // Runs however the popup is closed, but only Advance marks it as done.
    if (GameUI::HasInstance())
        GameUI::Instance().SetControlEnabled(true);
}

void UITutorialPopup::MakeDots()
{
    SceneObject* pagination = _scrollView->Pagination();
    Toggle* model = pagination ? pagination->GetComponentInChildren<Toggle>() : nullptr;
    if (!model)
        Fail("The paged view of {} needs a pagination with a toggle", GetObject().Path());

    // The model itself serves page 0, so three pages need two copies.
    for (int page = 0; page < _stepCount; ++page) {
        Toggle& dot = page == 0 ? *model : Instantiate(*model, &pagination->GetTransform());
        dot.ValueChanged.Add(*this, [this, page](bool isOn) {
            if (isOn)
                _scrollView->GoToPage(page);
        });
    }
}

void UITutorialPopup::Advance()
{
    // With three pages, page 1 leads to 2; on page 2 the next would be 3, so the popup closes.
    if (const int next = _scrollView->CurrentPage() + 1; next < _stepCount) {
        _scrollView->GoToPage(next);
        return;
    }
    SetDone(true);
    GetObject().SetActive(false);
}

void UITutorialPopup::OnStepChanged(int stepIndex)
{
    _buttonText->SetText(stepIndex + 1 < _stepCount ? "Next" : "Close");
    // Deliberately stops no earlier lock: the first to end frees the button.
    StartRoutine(LockButton());
}

Routine UITutorialPopup::LockButton()
{
    // The dots still work meanwhile. With page changes at 0 and 0.3 seconds, the button is free at
    // 0.5, only 0.2 after the second.
    _button->SetInteractable(false);
    co_await Wait(LockDuration);
    _button->SetInteractable(true);
}

}  // namespace game
