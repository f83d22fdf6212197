/*
 * Gives the game one place to reach its screens, and governs which parts of the interface are
 * shown, usable or paused. OnAwake finds the audio source, starts the fade and listens for the
 * remote configuration. Pausing switches the object of _playerInput, while the HUD and control
 * methods switch the component, so the two states are kept apart. Open menus are tracked in
 * _activeMenus, which SetMenuActive maintains.
 */
#include "game/ui/game_ui.h"

#include "backend/remote_config.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "game/input/swipe_input.h"
#include "game/ui/ui_app_rating_request_popup.h"
#include "game/ui/ui_energy.h"
#include "game/ui/ui_items.h"
#include "game/ui/ui_level_end.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_start.h"
#include "game/ui/ui_levels.h"
#include "game/ui/ui_menu.h"
#include "game/ui/ui_player_input.h"
#include "game/ui/ui_tutorial_interactive.h"
#include "game/ui/ui_tutorial_tap_here.h"
#include "game/ui/ui_upgrade.h"
#include "library/audio/audio_source_plus.h"

#include <algorithm>

namespace game {

using namespace engine;

void GameUI::Describe(TypeBuilder<GameUI>& type)
{
    // Every field here is Required, which lets the getters return references without testing them.
    type.Field("_worldSpaceTransform", &GameUI::_worldSpaceTransform).Required();
    type.Field("_screenSpaceOverlayTransform", &GameUI::_screenSpaceOverlayTransform).Required();
    type.Field("_fade", &GameUI::_fade).Required();
    type.Field("_playerInput", &GameUI::_playerInput).Required();
    type.Field("_swipeInput", &GameUI::_swipeInput).Required();
    type.Field("_movementTutorial", &GameUI::_movementTutorial).Required();
    type.Field("_swipeTutorial", &GameUI::_swipeTutorial).Required();
    type.Field("_tapHereTutorial", &GameUI::_tapHereTutorial).Required();
    type.Field("_items", &GameUI::_items).Required();
    type.Field("_levels", &GameUI::_levels).Required();
    type.Field("_energy", &GameUI::_energy).Required();
    type.Field("_upgrade", &GameUI::_upgrade).Required();
    type.Field("_uiLevelStart", &GameUI::_uiLevelStart).Required();
    type.Field("_uiLevelFailed", &GameUI::_uiLevelFailed).Required();
    type.Field("_uiLevelEnd", &GameUI::_uiLevelEnd).Required();
    type.Field("_arrowUpgradeTutorial", &GameUI::_arrowUpgradeTutorial).Required();
    type.Field("_mergeUpgradeTutorial", &GameUI::_mergeUpgradeTutorial).Required();
    type.Field("_hudCanvas", &GameUI::_hudCanvas).Required();
    type.Field("_appRatingRequestPopup", &GameUI::_appRatingRequestPopup).Required();
    type.Field("_resetButton", &GameUI::_resetButton).Required();
    type.Field("_settingsButton", &GameUI::_settingsButton).Required();
    type.Field("_settingsMenu", &GameUI::_settingsMenu).Required();
}

UIPlayerInput& GameUI::GetPlayerInput() const
{
    return *_playerInput;
}

bool GameUI::ControlEnabled() const
{
    return _playerInput->IsEnabled();
}

SwipeInput& GameUI::GetSwipeInput() const
{
    return *_swipeInput;
}

UITutorialTapHere& GameUI::TapHereTutorial() const
{
    return *_tapHereTutorial;
}

UIItems& GameUI::Items() const
{
    return *_items;
}

UILevels& GameUI::Levels() const
{
    return *_levels;
}

UIEnergy& GameUI::Energy() const
{
    return *_energy;
}

UIUpgrade& GameUI::GetUpgrade() const
{
    return *_upgrade;
}

UILevelStart& GameUI::GetUILevelStart() const
{
    return *_uiLevelStart;
}

UILevelFailed& GameUI::GetUILevelFailed() const
{
    return *_uiLevelFailed;
}

UILevelEnd& GameUI::GetUILevelEnd() const
{
    return *_uiLevelEnd;
}

UITutorialInteractive& GameUI::ArrowUpgradeTutorial() const
{
    return *_arrowUpgradeTutorial;
}

UITutorialInteractive& GameUI::MergeUpgradeTutorial() const
{
    return *_mergeUpgradeTutorial;
}

UIAppRatingRequestPopup& GameUI::AppRatingRequestPopup() const
{
    return *_appRatingRequestPopup;
}

library::AudioSourcePlus& GameUI::GetAudioSourcePlus() const
{
    // Not a described field: it is looked up on this object in OnAwake, so it can't be used before
    // that.
    return *_audioSourcePlus;
}

Button& GameUI::ResetButton() const
{
    return *_resetButton;
}

bool GameUI::IsTimePaused() const
{
    // A threshold instead of a test for exactly 0, so a scale of 0.0005 counts as paused and slow
    // motion at 0.5 does not.
    return Time::Scale() < 0.001f;
}

void GameUI::SetTimePaused(bool paused)
{
    // Guards _originalTimeScale: a second pause in a row would store 0, and resuming would then
    // leave time stopped.
    if (paused == IsTimePaused())
        return;
    if (paused)
        _originalTimeScale = Time::Scale();
    // A pause during slow motion at 0.5 resumes at 0.5, not at 1.
    Time::SetScale(paused ? 0.0f : _originalTimeScale);
    _playerInput->GetObject().SetActive(!paused);
}

void GameUI::SetHUDHidden(bool hidden)
{
    // Showing the HUD also turns the input on, even if SetControlEnabled had turned it off, so a
    // caller that wants it off has to say so again afterwards.
    _hudCanvas->SetActive(!hidden);
    _playerInput->SetEnabled(!hidden);
}

void GameUI::SetControlEnabled(bool enabled)
{
    // While the HUD is hidden a request for control has no effect and is not remembered.
    _playerInput->SetEnabled(enabled && !IsHUDHidden());
}

void GameUI::SetSettingsDisabled(bool disabled)
{
    // An open menu is closed along with its button. Enabling the settings again brings back the
    // button but does not reopen the menu.
    if (disabled)
        _settingsMenu->SetActive(false);
    _settingsButton->SetActive(!disabled);
}

Tween GameUI::Fade(bool isIn, float duration)
{
    // In means towards opaque, out towards clear. The tween is returned so that the caller can
    // adjust it, as OnAwake does.
    return Tweens::Fade(*_fade, isIn ? 1.0f : 0.0f, duration).SetEase(isIn ? Ease::OutSine : Ease::InQuart);
}

void GameUI::HideAllMenus()
{
    // Runs backwards because a menu that is disabled may take itself off the list through
    // SetMenuActive. Going forwards, the loss of entry 0 would move entry 1 into its place, and
    // the loop would skip it.
    for (int i = Count(_activeMenus) - 1; i >= 0; --i)
        At(_activeMenus, i)->SetEnabled(false);
}

void GameUI::SetMenuActive(UIMenu& menu, bool active)
{
    // A menu is listed once however often it is activated, and removing one that is not listed
    // does nothing.
    if (!active)
        std::erase(_activeMenus, &menu);
    else if (std::find(_activeMenus.begin(), _activeMenus.end(), &menu) == _activeMenus.end())
        _activeMenus.emplace_back(menu);
}

void GameUI::OnAwake()
{
    // The fade runs from the present alpha, so the image has to be opaque first.
    _fade->SetAlpha(1.0f);
    // Unscaled, or opening the settings at once would leave the screen dark.
    Fade(false, StartFadeDuration).SetUnscaled();
    _audioSourcePlus = GetComponent<library::AudioSourcePlus>();
    backend::RemoteConfig::Applying().Add(*this, &GameUI::ApplyRemoteConfig);
    // The pair ends with the canvas active and the player input enabled, whatever the scene had
    // set.
    SetHUDHidden(true);
    SetHUDHidden(false);
}

void GameUI::ApplyRemoteConfig(const backend::RemoteConfig& config) const
{
    // The present flag is passed in and replaced by the answer, so a later configuration starts
    // from the result of the one before.
    _appRatingRequestPopup->Enabled = config.AllowsRatingPrompt(_appRatingRequestPopup->Enabled);
}

}  // namespace game
