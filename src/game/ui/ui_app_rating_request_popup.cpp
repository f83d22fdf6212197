/*
 * Turns a yes or no click into the answer of one pending request. Showing the popup creates that
 * request or joins the one already open, and both buttons end in the same step, which takes the
 * request out before resolving it.
 */
#include "game/ui/ui_app_rating_request_popup.h"

#include "engine/core/log.h"
#include "engine/data/type_builder.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"

namespace game {

using namespace engine;

void UIAppRatingRequestPopup::Describe(TypeBuilder<UIAppRatingRequestPopup>& type)
{
    type.Field("_storeURL", &UIAppRatingRequestPopup::_storeURL).Required();
    type.Field("_yesButton", &UIAppRatingRequestPopup::_yesButton).Required();
    type.Field("_noButton", &UIAppRatingRequestPopup::_noButton).Required();
    type.Method("Hide", &UIAppRatingRequestPopup::Hide);
    type.Method("DebugShow", &UIAppRatingRequestPopup::DebugShow);
}

Button& UIAppRatingRequestPopup::NoButton() const
{
    return *_noButton;
}

Async<bool> UIAppRatingRequestPopup::Show()
{
    if (!Enabled)
        return Async<bool>::Done(false);
    GetObject().SetActive(true);
    // A second call while the question is open gets the same task, not a new one.
    if (!_showTask)
        _showTask.emplace();
    return *_showTask;
}

void UIAppRatingRequestPopup::Hide()
{
    GetObject().SetActive(false);
    Answer(false);
}

void UIAppRatingRequestPopup::DebugShow()
{
    Show().Then(*this, [](bool rates) { Log::Info("Show() result: {}", rates ? "True" : "False"); });
}

void UIAppRatingRequestPopup::OnCreate()
{
    _noButton->Clicked.Add(*this, &UIAppRatingRequestPopup::Hide);
    _yesButton->Clicked.Add(*this, &UIAppRatingRequestPopup::Rate);
}

void UIAppRatingRequestPopup::Rate()
{
    Device::OpenAddress(_storeURL);
    // The yes must come before Hide, which answers no; by then the request is gone and that no has
    // nothing to resolve.
    Answer(true);
    Hide();
}

void UIAppRatingRequestPopup::Answer(bool rates)
{
    if (const std::optional<Async<bool>> request = std::exchange(_showTask, std::nullopt))
        request->Resolve(rates);
}

}  // namespace game
