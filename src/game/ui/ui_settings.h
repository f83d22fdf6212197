#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Button;
class Label;
class Toggle;
}  // namespace engine

namespace game {

/// The settings screen. While its object is active, time stands still and the HUD is hidden; so it must lie outside the
/// HUD, and nothing on it may run on scaled time. Every choice goes straight to the game's Settings.
class UISettings final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<UISettings>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Toggle> _audioToggle;
    engine::Ref<engine::Toggle> _hapticsToggle;
    std::vector<engine::Ref<engine::Toggle>> _graphicsToggles;  // low, medium, high
    engine::Ref<engine::Label> _versionText;
    engine::Ref<engine::Button> _termsOfServiceText;
    engine::Ref<engine::Button> _privacyPolicyText;
};

}  // namespace game
