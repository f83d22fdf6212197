#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace backend {

/// A tester's panel that shows the ad service's status, and asks it for each kind of ad. Only its button refreshes it.
class AdsTest final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AdsTest>& type);

protected:
    void OnFirstFrame() override;

private:
    void TestRewardedVideo();
    void TestInterstitial();
    void Refresh();

    engine::Ref<engine::Button> _rewardedVideoButton;
    engine::Ref<engine::Button> _interstitialButton;
    engine::Ref<engine::Button> _refreshButton;
    engine::Ref<engine::Label> _statusText;
};

}  // namespace backend
