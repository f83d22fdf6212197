#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

/// The screen after a defeat: the consolation coins, and the button to try again.
class UILevelFailed final : public engine::Component {
public:
    void SetCoin(int reward);

    engine::Button& RetryButton() const;

    static void Describe(engine::TypeBuilder<UILevelFailed>& type);

protected:
    void OnCreate() override;

private:
    void Retry();

    engine::Ref<engine::Label> _coinText;
    engine::Ref<engine::Button> _retryButton;
};

}  // namespace game
