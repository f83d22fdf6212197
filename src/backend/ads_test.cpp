/*
 * Wires the panel's three buttons to the Ads singleton and shows that service's status in a label.
 * Both ad buttons start disabled, and only a refresh, which asks the service what it can show,
 * enables them. The result of a show comes back through its Async and goes to the log alone, so
 * the panel stays as it was until the next refresh.
 */
#include "backend/ads_test.h"

#include "backend/ads.h"
#include "engine/core/log.h"
#include "engine/data/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace backend {

using namespace engine;

namespace {

std::string_view Outcome(bool wasShown)
{
    return wasShown ? "correctly" : "with errors";
}

}  // namespace

void AdsTest::Describe(TypeBuilder<AdsTest>& type)
{
    type.Field("_rewardedVideoButton", &AdsTest::_rewardedVideoButton).Required();
    type.Field("_interstitialButton", &AdsTest::_interstitialButton).Required();
    type.Field("_refreshButton", &AdsTest::_refreshButton).Required();
    type.Field("_statusText", &AdsTest::_statusText).Required();
}

void AdsTest::OnFirstFrame()
{
    _rewardedVideoButton->Clicked.Add(*this, &AdsTest::TestRewardedVideo);
    _interstitialButton->Clicked.Add(*this, &AdsTest::TestInterstitial);
    _refreshButton->Clicked.Add(*this, &AdsTest::Refresh);
    // Nothing has been asked of the service yet, so neither ad can be requested before the first
    // Refresh.
    _rewardedVideoButton->SetInteractable(false);
    _interstitialButton->SetInteractable(false);
}

void AdsTest::TestRewardedVideo()
{
    const auto report = [](bool wasShown) { Log::Info("RewardedVideo shown {}", Outcome(wasShown)); };
    Ads::Instance().ShowRewardedVideo("").Then(*this, report);
}

void AdsTest::TestInterstitial()
{
    const auto report = [](bool wasShown) { Log::Info("Interstitial shown {}", Outcome(wasShown)); };
    Ads::Instance().ShowInterstitial("").Then(*this, report);
}

void AdsTest::Refresh()
{
    // The buttons and the text are a snapshot. If the network drops afterwards, an enabled button
    // can still be pressed; the show is then refused and logged "with errors".
    const Ads& ads = Ads::Instance();
    _rewardedVideoButton->SetInteractable(ads.CanShowRewardedVideo());
    _interstitialButton->SetInteractable(ads.CanShowInterstitial());
    _statusText->SetText(ads.GetDebugStatus());
}

}  // namespace backend
