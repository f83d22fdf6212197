#pragma once

#include "engine/core/async.h"
#include "library/utils/singleton.h"

namespace backend {

/// The game's one gateway to advertising. The original "[ADS]" says which service stands behind it.
class Ads : public library::Singleton<Ads> {
public:
    static constexpr library::SingletonOptions Options{.Name = "ADS", .IsPrefab = true};
    static constexpr std::string_view LogPrefix = "ADS ► ";

    // With the result of a show that was not refused.
    engine::Event<bool> InterstitialShown;
    engine::Event<bool> RewardedVideoShown;

    virtual bool CanShowInterstitial() const = 0;
    virtual bool CanShowRewardedVideo() const = 0;
    virtual bool IsAdShowing() const = 0;
    // The answer is whether the ad was shown.
    virtual engine::Async<bool> ShowInterstitial(std::string_view placement) = 0;
    virtual engine::Async<bool> ShowRewardedVideo(std::string_view placement) = 0;
    virtual std::string GetDebugStatus() const = 0;

protected:
    void OnInterstitialShown(bool result) const { InterstitialShown.Raise(result); }
    void OnRewardedVideoShown(bool result) const { RewardedVideoShown.Raise(result); }
};

}  // namespace backend
