#pragma once

#include "engine/tweens/tween.h"
#include "library/utils/singleton.h"

#include <vector>

namespace engine {
class Button;
class UIImage;
}  // namespace engine

namespace library {
class AudioSourcePlus;
}

namespace backend {
class RemoteConfig;
}

namespace game {

class SwipeInput;
class UIAppRatingRequestPopup;
class UIEnergy;
class UIItems;
class UILevelEnd;
class UILevelFailed;
class UILevels;
class UILevelStart;
class UIMenu;
class UITutorialInteractive;
class UITutorialTapHere;
class UIPlayerInput;
class UIUpgrade;

/// The root of the HUD. It hands out every screen, and owns the state that they share.
///
/// That state has no copy here: it is read from the time scale and from the flags of the objects concerned.
class GameUI final : public library::Singleton<GameUI> {
public:
    static constexpr float StartFadeDuration = 0.5f;  // seconds

    /// The parent of world-space UI that is made during play.
    engine::Transform& WorldSpaceTransform() const { return *_worldSpaceTransform; }
    engine::Transform& ScreenSpaceOverlayTransform() const { return *_screenSpaceOverlayTransform; }
    /// The joystick panel.
    UIPlayerInput& GetPlayerInput() const;
    SwipeInput& GetSwipeInput() const;
    /// The hint to drag the joystick; null once it has been destroyed.
    engine::SceneObject* MovementTutorial() const { return _movementTutorial.Get(); }
    engine::SceneObject& SwipeTutorial() const { return *_swipeTutorial; }
    UITutorialTapHere& TapHereTutorial() const;
    UIItems& Items() const;
    UILevels& Levels() const;
    UIEnergy& Energy() const;
    UIUpgrade& GetUpgrade() const;
    UILevelStart& GetUILevelStart() const;
    UILevelFailed& GetUILevelFailed() const;
    UILevelEnd& GetUILevelEnd() const;
    UITutorialInteractive& ArrowUpgradeTutorial() const;
    UITutorialInteractive& MergeUpgradeTutorial() const;
    UIAppRatingRequestPopup& AppRatingRequestPopup() const;
    library::AudioSourcePlus& GetAudioSourcePlus() const;
    engine::Button& ResetButton() const;

    bool IsTimePaused() const;
    void SetTimePaused(bool paused);

    bool IsHUDHidden() const { return !_hudCanvas->IsActiveSelf(); }
    /// Showing the HUD also gives control back, whoever took it.
    void SetHUDHidden(bool hidden);

    /// Control is the joystick panel only, never the swipes. It stays off while the HUD is hidden.
    bool ControlEnabled() const;
    void SetControlEnabled(bool enabled);

    bool IsSettingsDisabled() const { return !_settingsButton->IsActiveSelf(); }
    /// Disabling also closes an open settings screen.
    void SetSettingsDisabled(bool disabled);

    /// Covers (`isIn`) or uncovers the screen. A fade that is still running is not stopped.
    engine::Tween Fade(bool isIn, float duration);

    /// Switches off the open menus' UIMenu components; their objects stay as they are.
    void HideAllMenus();
    /// For UIMenu.
    void SetMenuActive(UIMenu& menu, bool active);

    static void Describe(engine::TypeBuilder<GameUI>& type);

protected:
    void OnAwake() override;

private:
    void ApplyRemoteConfig(const backend::RemoteConfig& config) const;

    engine::Ref<engine::Transform> _worldSpaceTransform;
    engine::Ref<engine::Transform> _screenSpaceOverlayTransform;
    engine::Ref<engine::UIImage> _fade;
    engine::Ref<UIPlayerInput> _playerInput;
    engine::Ref<SwipeInput> _swipeInput;
    engine::Ref<engine::SceneObject> _movementTutorial;
    engine::Ref<engine::SceneObject> _swipeTutorial;
    engine::Ref<UITutorialTapHere> _tapHereTutorial;
    engine::Ref<UIItems> _items;
    engine::Ref<UILevels> _levels;
    engine::Ref<UIEnergy> _energy;
    engine::Ref<UIUpgrade> _upgrade;
    engine::Ref<UILevelStart> _uiLevelStart;
    engine::Ref<UILevelFailed> _uiLevelFailed;
    engine::Ref<UILevelEnd> _uiLevelEnd;
    engine::Ref<UITutorialInteractive> _arrowUpgradeTutorial;
    engine::Ref<UITutorialInteractive> _mergeUpgradeTutorial;
    engine::Ref<engine::SceneObject> _hudCanvas;
    engine::Ref<UIAppRatingRequestPopup> _appRatingRequestPopup;
    engine::Ref<engine::Button> _resetButton;
    engine::Ref<engine::SceneObject> _settingsButton;
    engine::Ref<engine::SceneObject> _settingsMenu;

    std::vector<engine::Ref<UIMenu>> _activeMenus;  // in the order of opening
    float _originalTimeScale = 1.0f;
    engine::Ref<library::AudioSourcePlus> _audioSourcePlus;
};

}  // namespace game
