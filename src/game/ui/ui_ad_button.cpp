/*
 * Keeps a button in step with the ad service by polling. Enabling, a change of permission and a
 * timer all lead to one refresh, which derives the button's state and the error text from the
 * owner's permission and the service's readiness. A click starts the show, and its outcome picks
 * the owner's callback.
 */
#include "game/ui/ui_ad_button.h"

#include "backend/ads.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace game {

using namespace engine;

void UIAdButton::Describe(TypeBuilder<UIAdButton>& type)
{
    type.Requires<Button>();
    type.Field("_errorUI", &UIAdButton::_errorUI).Required();
    type.Field("_errorText", &UIAdButton::_errorText).Required();
}

void UIAdButton::SetInteractable(bool interactable)
{
    // While the object is inactive the flag is only stored; OnEnable refreshes later.
    if (std::exchange(_isInteractable, interactable) != interactable && GetObject().IsActiveSelf())
        Refresh();
}

void UIAdButton::OnFrame()
{
    // This deliberately goes on during a show: then it is for the service to say that it is not ready.
    if (Time::Now() >= _lastRefresh + RefreshInterval)
        Refresh();
}

void UIAdButton::TryInitialize()
{
    // Refresh comes here every time, so this check keeps the click from being subscribed twice.
    if (_button.IsSet())
        return;
    _button = RequireComponent<Button>();
    _button->Clicked.Add(*this, &UIAdButton::ShowAd);
}

void UIAdButton::Refresh()
{
    TryInitialize();
    _lastRefresh = Time::Now();

    const bool isReady = backend::Ads::Instance().CanShowRewardedVideo();
    const bool showsError = _isInteractable && !isReady;
    _button->SetInteractable(_isInteractable && isReady);
    _errorUI->SetActive(showsError);
    if (showsError)
        _errorText->SetText(Device::Reachability() == NetworkReachability::NotReachable ? "No internet" : "Loading...");
}

void UIAdButton::ShowAd()
{
    _button->SetInteractable(false);
    backend::Ads::Instance().ShowRewardedVideo(Placement).Then(*this, [this](bool wasShown) {
        // A copy, since the callback may replace itself.
        if (const std::function<void()> callback = wasShown ? OnAdShown : OnAdError)
            callback();
        // Runs even without a callback, since the click left the button disabled.
        Refresh();
    });
}

}  // namespace game
