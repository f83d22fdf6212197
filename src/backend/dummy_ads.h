#pragma once

#include "backend/ads.h"

namespace backend {

/// Shows nothing. With a network every show succeeds at once, and without one it is silently refused.
class DummyAds final : public Ads {
public:
    bool CanShowInterstitial() const override;
    bool CanShowRewardedVideo() const override;
    bool IsAdShowing() const override { return false; }
    engine::Async<bool> ShowInterstitial(std::string_view placement) override;
    engine::Async<bool> ShowRewardedVideo(std::string_view placement) override;
    std::string GetDebugStatus() const override;
};

}  // namespace backend
