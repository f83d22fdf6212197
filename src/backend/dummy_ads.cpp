/*
 * Stands in for an ad service by completing each permitted show on the spot. The network state
 * alone decides whether a show is permitted. A permitted show is logged, reported to Analytics as
 * started and completed, announced through the base class's event, and only then returned as a
 * finished result.
 */
#include "backend/dummy_ads.h"

#include "backend/analytics.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"

namespace backend {

using namespace engine;

namespace {

bool IsOnline()
{
    return Device::Reachability() != NetworkReachability::NotReachable;
}

}  // namespace

bool DummyAds::CanShowInterstitial() const
{
    return IsOnline();
}

bool DummyAds::CanShowRewardedVideo() const
{
    return IsOnline();
}

Async<bool> DummyAds::ShowInterstitial(std::string_view placement)
{
    // A refusal returns before any report, so neither analytics nor the event's listeners hear of
    // it.
    if (!CanShowInterstitial())
        return Async<bool>::Done(false);

    Log::Info("{}Fake IS show {}", LogPrefix, placement);
    // The start must come first: it carries the placement, and the completion has no argument for
    // it.
    Analytics::Instance().AdInterstitialStart(placement);
    Analytics::Instance().AdInterstitialCompleted();
    OnInterstitialShown(true);
    return Async<bool>::Done(true);
}

Async<bool> DummyAds::ShowRewardedVideo(std::string_view placement)
{
    // Checked again here, because the network may have gone since the caller last asked.
    if (!CanShowRewardedVideo())
        return Async<bool>::Done(false);

    Log::Info("{}Fake RV show {}", LogPrefix, placement);
    Analytics::Instance().AdRewardedStart(placement);
    Analytics::Instance().AdRewardedCompleted();
    OnRewardedVideoShown(true);
    return Async<bool>::Done(true);
}

std::string DummyAds::GetDebugStatus() const
{
    // The fake ads are always loaded; only the network can stand in their way.
    return fmt::format("Internet reachability: {}\n"
                       "Initialized: True\n"
                       "Interstitial ready: True\n"
                       "Rewarded Video ready: True",
                       NameOf(Device::Reachability()));
}

}  // namespace backend
