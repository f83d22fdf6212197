/*
 * Keeps the active level in step with the player's progress. On creation the loader takes over the
 * game's map index, registers itself with the game and activates a level; LoadNextLevel activates
 * one again later, after changing the map if another has been unlocked.
 */
#include "game/level/game_level_loader.h"

#include "engine/data/type_builder.h"
#include "game/game.h"
#include "game/game_resources.h"
#include "game/level/game_level.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_levels.h"

namespace game {

using namespace engine;

void GameLevelLoader::Describe(TypeBuilder<GameLevelLoader>& type)
{
    type.Field("_levels", &GameLevelLoader::_levels).Required();
}

bool GameLevelLoader::IsLastLevel() const
{
    return Game::Instance().CurrentGameLevel() == At(_levels, Count(_levels) - 1).Get();
}

bool GameLevelLoader::IsLastMap() const
{
    return Game::Instance().MapIndex() == Count(GameResources::Instance().Maps()) - 1;
}

void GameLevelLoader::ReloadLevel()
{
    Game& game = Game::Instance();
    const int index = game.LevelsCompleted();
    if (index < 0 || index >= Count(_levels))
        FailOutOfRange("LevelsCompleted", index);
    // The count of completed levels is also the index of the next one: with 2 completed, the third
    // level is activated.
    game.SetCurrentGameLevel(&*At(_levels, index));
}

void GameLevelLoader::LoadNextLevel()
{
    const int unlockedMap = Game::Instance().UnlockedMapCount();
    // Remembering the index means that one unlock changes the map once, and later calls only
    // reload the level.
    if (_mapIndex != unlockedMap) {
        _mapIndex = unlockedMap;
        ChangeMap();
    }
    // After a map change this level stands for one frame, until the new map's loader takes over.
    ReloadLevel();
}

void GameLevelLoader::ChangeMap()
{
    Game::Instance().SetMapIndex(_mapIndex);
}

void GameLevelLoader::OnCreate()
{
    Game& game = Game::Instance();
    _mapIndex = game.MapIndex();
    game.SetGameLevelLoader(this);
    ReloadLevel();
}

void GameLevelLoader::OnFirstFrame()
{
    GameUI::Instance().Levels().Initialize();
}

}  // namespace game
