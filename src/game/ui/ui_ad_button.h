#pragma once

#include "engine/math/scalar.h"
#include "engine/scene/component.h"
#include <functional>

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

/// A button that offers a rewarded video, and says why while there is none. The reward is its owner's business.
class UIAdButton final : public engine::Component {
public:
    static constexpr float RefreshInterval = 0.5f;  // seconds of game time

    std::string Placement;
    std::function<void()> OnAdShown;
    std::function<void()> OnAdError;

    /// Whether the owner allows the button. One that is not allowed shows no reason.
    bool IsInteractable() const { return _isInteractable; }
    void SetInteractable(bool interactable);

    static void Describe(engine::TypeBuilder<UIAdButton>& type);

protected:
    void OnEnable() override { Refresh(); }
    void OnFrame() override;

private:
    void TryInitialize();
    void Refresh();
    void ShowAd();

    engine::Ref<engine::SceneObject> _errorUI;
    engine::Ref<engine::Label> _errorText;

    engine::Ref<engine::Button> _button;
    float _lastRefresh = -engine::Infinity;
    bool _isInteractable = true;
};

}  // namespace game
