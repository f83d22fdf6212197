/*
 * Runs the screen before a level: one button starts the level, the other opens the upgrade panel
 * and brings this screen back once the panel closes. Each enabling decides anew whether upgrades
 * are offered and, if so, whether a tutorial is due, so a return from the panel repeats both
 * checks.
 */
#include "game/ui/ui_level_start.h"

#include "engine/data/type_builder.h"
#include "engine/ui/button.h"
#include "game/game.h"
#include "game/level/game_level.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_tutorial_interactive.h"
#include "game/ui/ui_upgrade.h"
#include "game/upgrade.h"

namespace game {

using namespace engine;

void UILevelStart::Describe(TypeBuilder<UILevelStart>& type)
{
    type.Field("_playButton", &UILevelStart::_playButton).Required();
    type.Field("_upgradeButton", &UILevelStart::_upgradeButton).Required();
}

Button& UILevelStart::PlayButton() const
{
    return *_playButton;
}

Button& UILevelStart::UpgradeButton() const
{
    return *_upgradeButton;
}

void UILevelStart::OnCreate()
{
    _playButton->Clicked.Add(*this, &UILevelStart::Play);
    // Bound to nothing, since the routine itself deactivates this screen.
    _upgradeButton->Clicked.Add(*this, [this] { Routines::Start(ShowUpgrades(*this)); });
    _arrowUpgradeTutorial = GameUI::Instance().ArrowUpgradeTutorial();
    _mergeUpgradeTutorial = GameUI::Instance().MergeUpgradeTutorial();
}

void UILevelStart::OnEnable()
{
    // An arrow tutorial already done keeps the button available even when the first level doesn't
    // count as completed.
    const bool offersUpgrades = Game::Instance().IsFirstLevelCompleted() || _arrowUpgradeTutorial->IsDone();
    _upgradeButton->GetObject().SetActive(offersUpgrades);
    if (offersUpgrades)
        StartDueTutorial();
}

Routine UILevelStart::ShowUpgrades(Ref<UILevelStart> screen)
{
    const Ref<SceneObject> panel = GameUI::Instance().GetUpgrade().GetObject();
    panel->SetActive(true);
    screen->GetObject().SetActive(false);
    while (panel->IsActiveSelf()) {
        co_await NextStep();
        // The UI, the panel or the screen may have gone during the step, so all three are checked
        // before the panel is touched again.
        if (!GameUI::HasInstance() || !panel || !screen)
            co_return;
    }
    screen->GetObject().SetActive(true);
}

void UILevelStart::Play()
{
    Ref(Game::Instance().CurrentGameLevel())->Play();
    GetObject().SetActive(false);
}

void UILevelStart::StartDueTutorial()
{
    // One at a time: they point at different buttons, and the coins may not pay for both.
    if (_arrowUpgradeTutorial->GetObject().IsActiveSelf() || _mergeUpgradeTutorial->GetObject().IsActiveSelf())
        return;

    const Game& game = Game::Instance();
    const Upgrade& upgrade = game.GetUpgrade();
    // The arrow tutorial has priority. While it is not due, the merge one can start instead, even
    // before the arrow one is done, since its own test doesn't ask for that.
    if (game.IsFirstLevelCompleted() && !_arrowUpgradeTutorial->IsDone() && upgrade.CanUpgrade(UpgradeType::Arrow))
        _arrowUpgradeTutorial->GetObject().SetActive(true);
    else if (!_mergeUpgradeTutorial->IsDone() && upgrade.CanUpgrade(UpgradeType::Merge))
        _mergeUpgradeTutorial->GetObject().SetActive(true);
}

}  // namespace game
