/*
 * Shows the coins of a lost level and, on a click of the retry button, reloads the level and hides
 * the screen.
 */
#include "game/ui/ui_level_failed.h"

#include "engine/data/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/game.h"
#include "game/level/game_level_loader.h"
#include "game/ui/coin_text.h"

namespace game {

using namespace engine;

void UILevelFailed::Describe(TypeBuilder<UILevelFailed>& type)
{
    type.Field("_coinText", &UILevelFailed::_coinText).Required();
    type.Field("_retryButton", &UILevelFailed::_retryButton).Required();
}

Button& UILevelFailed::RetryButton() const
{
    return *_retryButton;
}

void UILevelFailed::SetCoin(int reward)
{
    _coinText->SetText(RewardText(reward));
}

void UILevelFailed::OnCreate()
{
    // This binding outlives the hiding in Retry, so the same screen can serve the next defeat.
    _retryButton->Clicked.Add(*this, &UILevelFailed::Retry);
}

void UILevelFailed::Retry()
{
    Ref(Game::Instance().GetGameLevelLoader())->ReloadLevel();
    GetObject().SetActive(false);
}

}  // namespace game
