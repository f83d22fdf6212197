/*
 * Connects the toggles and links of the settings screen once, at creation, and then moves values
 * both ways: a toggle's event writes to the game's Settings, and enabling reads them back into the
 * toggles. Enabling also takes player input, the HUD and time from the game, and disabling returns
 * them, so a change to one of those two methods needs its counterpart in the other.
 */
#include "game/ui/ui_settings.h"

#include "backend/legal_constants.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "game/game.h"
#include "game/settings.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_player_input.h"
#include "game/version_infos.h"

namespace game {

using namespace engine;

namespace {

Settings& GameSettings()
{
    return Game::Instance().GetSettings();
}

}  // namespace

void UISettings::Describe(TypeBuilder<UISettings>& type)
{
    type.Field("_audioToggle", &UISettings::_audioToggle).Required();
    type.Field("_hapticsToggle", &UISettings::_hapticsToggle).Required();
    type.Field("_graphicsToggles", &UISettings::_graphicsToggles).Required();
    type.Field("_versionText", &UISettings::_versionText).Required();
    type.Field("_termsOfServiceText", &UISettings::_termsOfServiceText).Required();
    type.Field("_privacyPolicyText", &UISettings::_privacyPolicyText).Required();
}

void UISettings::OnCreate()
{
    _audioToggle->ValueChanged.Add(*this, [](bool isOn) { GameSettings().SetSounds(isOn, true); });
    _hapticsToggle->ValueChanged.Add(GameSettings(), &Settings::SetHaptic);
    // The position in the list is the stored value, so the toggles must keep the order of
    // Settings::GraphicsTypes.
    for (int i = 0; i < Count(_graphicsToggles); ++i) {
        At(_graphicsToggles, i)->ValueChanged.Add(*this, [i](bool isOn) {
            // A toggle that goes off is ignored. Going from the first to the third, only the third
            // writes, and it stores 2.
            if (isOn)
                GameSettings().SetGraphics(static_cast<Settings::GraphicsTypes>(i));
        });
    }

    _versionText->SetText(fmt::format("Version {}", VersionInfos::Version()));
    _termsOfServiceText->Clicked.Add(*this, [] { Device::OpenAddress(backend::LegalConstants::TermsOfServiceUrl()); });
    _privacyPolicyText->Clicked.Add(*this, [] { Device::OpenAddress(backend::LegalConstants::PrivacyPolicyUrl()); });
}

void UISettings::OnEnable()
{
    GameUI& ui = GameUI::Instance();
    ui.GetPlayerInput().SetEnabled(false);
    ui.SetHUDHidden(true);
    Time::SetScale(0.0f);

    const Settings& settings = GameSettings();
    _audioToggle->SetOn(settings.UseSounds());
    _hapticsToggle->SetOn(settings.UseHaptics());
    // Used as an index: with 1, the second toggle goes on and the others off.
    const int graphics = static_cast<int>(settings.UseHdGraphics());
    for (int i = 0; i < Count(_graphicsToggles); ++i)
        At(_graphicsToggles, i)->SetOn(i == graphics);
}

void UISettings::OnDisable()
{
    // The GameUI may already be gone when the scene is torn down. The time scale is outside this
    // check, so it is restored either way.
    if (GameUI::HasInstance()) {
        GameUI::Instance().GetPlayerInput().SetEnabled(true);
        GameUI::Instance().SetHUDHidden(false);
    }
    // Deliberately 1, and not whatever it was before.
    Time::SetScale(1.0f);
}

}  // namespace game
