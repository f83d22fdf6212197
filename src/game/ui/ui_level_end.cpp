/*
 * Fills in the victory screen's labels and, on a click of its button, loads the next level, hides
 * the screen and then makes the app rating request. The setters change text and nothing else, so
 * showing the screen is up to the caller.
 */
#include "game/ui/ui_level_end.h"

#include "engine/data/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/game.h"
#include "game/level/game_level_loader.h"
#include "game/ui/coin_text.h"

namespace game {

using namespace engine;

void UILevelEnd::Describe(TypeBuilder<UILevelEnd>& type)
{
    type.Field("_title", &UILevelEnd::_title).Required();
    type.Field("_coinText", &UILevelEnd::_coinText).Required();
    type.Field("_nextButton", &UILevelEnd::_nextButton).Required();
    type.Field("_nextButtonText", &UILevelEnd::_nextButtonText).Required();
}

Button& UILevelEnd::NextButton() const
{
    return *_nextButton;
}

void UILevelEnd::SetCoin(int reward)
{
    _coinText->SetText(RewardText(reward));
}

void UILevelEnd::SetIsGameCompleted(bool completed)
{
    _title->SetText(completed ? "ALL WORLDS SAVED!" : "VICTORY!");
    _nextButtonText->SetText(completed ? "Restart" : "Next");
}

void UILevelEnd::OnCreate()
{
    // Bound at creation rather than on enabling, so hiding and showing the screen doesn't bind
    // Next twice.
    _nextButton->Clicked.Add(*this, &UILevelEnd::Next);
}

void UILevelEnd::Next()
{
    Game& game = Game::Instance();
    Ref(game.GetGameLevelLoader())->LoadNextLevel();
    GetObject().SetActive(false);
    game.TryShowAppRatingRequest();
}

}  // namespace game
