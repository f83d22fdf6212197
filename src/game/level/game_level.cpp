/*
 * Runs a level's play from start to payout, and cleans up when the level is switched off. Play
 * loads the grid, resets the energy and starts the waves; End stops the spawning, returns the game
 * to its menu state and pays the reward. Disabling the level clears the battlefield, resets the
 * waves and destroys the enemy copies. The game state gates all this: Play sets it to Level, and
 * End does nothing once it is Menu.
 */
#include "game/level/game_level.h"

#include "backend/kestrum.h"
#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "engine/core/error.h"
#include "engine/data/type_builder.h"
#include "game/game.h"
#include "game/input/swipe_input.h"
#include "game/level/game_level_loader.h"
#include "game/map/map.h"
#include "game/map/wall.h"
#include "game/player_grid.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_energy.h"
#include "game/ui/ui_level_end.h"
#include "game/ui/ui_level_failed.h"
#include "game/ui/ui_level_info.h"
#include "game/ui/ui_level_start.h"
#include "game/ui/ui_levels.h"

#include <algorithm>

namespace game {

using namespace engine;
using namespace battle;

namespace {

constexpr float FirstMapReward = 20.0f;
constexpr float RewardGrowthPerMap = 5.0f;
/// A defeat pays a multiple of this, and at least this.
constexpr float DefeatRewardStep = 10.0f;

std::string LevelLabel()
{
    const Game& game = Game::Instance();
    // Adding a long long keeps a counter at the top of the int range from overflowing. Map index 0
    // with 3 levels completed gives "1-4".
    return fmt::format("{}-{}", game.MapIndex() + 1LL, game.LevelsCompleted() + 1LL);
}

bool IsOnLastLevel()
{
    const GameLevelLoader* loader = Game::Instance().GetGameLevelLoader();
    return loader && loader->IsLastLevel();
}

/// The total saturates: rewards outgrow an int on the twelfth map.
void Pay(int reward)
{
    Game& game = Game::Instance();
    game.SetCoin(TruncateToInt(static_cast<double>(game.Coin()) + reward));
}

void RestoreWall(BattleActor& wall)
{
    // Only an activation makes a fallen wall spawn and register again.
    if (wall.State() == BattleActorState::Dying)
        wall.GetObject().SetActive(false);
    wall.GetObject().SetActive(true);
    wall.SetHP(wall.MaxHP());
}

}  // namespace

void GameLevel::WaveActors::Describe(TypeBuilder<WaveActors>& type)
{
    type.Field("Weight", &WaveActors::Weight);
    type.Field("Type", &WaveActors::Type);
}

void GameLevel::ForcedWaveActors::Describe(TypeBuilder<ForcedWaveActors>& type)
{
    type.Field("NumberOfActors", &ForcedWaveActors::NumberOfActors);
    // ComposeWave dereferences the actor of each row it adds, so a row cannot do without one.
    type.Field("Actor", &ForcedWaveActors::Actor).Required();
}

void GameLevel::Describe(TypeBuilder<GameLevel>& type)
{
    type.Field("_initialEnergy", &GameLevel::_initialEnergy);
    type.Field("_size", &GameLevel::_size);
    type.Field("_waveActors", &GameLevel::_waveActors);
    type.Field("_forcedWaveActors", &GameLevel::_forcedWaveActors);
    type.Field("_actorsParent", &GameLevel::_actorsParent);
    type.Field("_isLooping", &GameLevel::_isLooping);
    type.Field("_isEndBlocked", &GameLevel::_isEndBlocked);
}

void GameLevel::SetProgress(float progress)
{
    _progress = progress;
    GameUI::Instance().Levels().LevelInfo().SetProgress(progress);
}

int GameLevel::CoinReward() const
{
    // Growth is exponential: map indices 0, 1 and 2 pay 20, 100 and 500, or 50, 250 and 1250 on
    // the map's last level.
    const float growth = std::pow(RewardGrowthPerMap, static_cast<float>(Game::Instance().MapIndex()));
    return FloorToInt(growth * FirstMapReward * (IsOnLastLevel() ? CoinRewardMultiplierAtLastLevel : 1.0f));
}

void GameLevel::Play()
{
    // ClearBattlefield and DeclareVictory leave the battle paused, and SpawnWave starts nothing
    // while it is.
    Battle::Instance().SetIsPaused(false);
    Map::RequireCurrent().Grid().Load();

    // By way of 0, so that all of the initial energy counts as gained.
    Game& game = Game::Instance();
    game.SetCumulatedEnergy(0);
    game.SetEnergy(0);
    game.SetEnergy(_initialEnergy);
    // Has to precede Initialize, whose call to SpawnWave returns at once in the Menu state.
    game.SetGameState(GameState::Level);
    Initialize();

    GameUI& ui = GameUI::Instance();
    ui.GetSwipeInput().SetEnabled(true);
    ui.Energy().GetObject().SetActive(true);
    SetProgress(0.0f);
    ui.Levels().ShowLevelInfo(true);
    backend::Kestrum::OnGameStarted(LevelLabel());
}

void GameLevel::End(bool isVictory)
{
    Game& game = Game::Instance();
    // The state becomes Menu further down, so a second call in the same play stops here and pays
    // nothing.
    if (game.GetGameState() == GameState::Menu || _isEndBlocked)
        return;
    if (_isLooping) {
        game.SetCurrentGameLevel(this);
        return;
    }

    const std::string label = LevelLabel();  // before the counters move
    _spawnBattleActorsCoroutine.Stop();
    game.SetGameState(GameState::Menu);

    GameUI& ui = GameUI::Instance();
    ui.Energy().GetObject().SetActive(false);
    ui.GetUILevelFailed().GetObject().SetActive(!isVictory);
    ui.GetUILevelEnd().GetObject().SetActive(isVictory);
    if (isVictory)
        RewardVictory();
    else
        RewardDefeat();

    ui.GetSwipeInput().SetEnabled(false);
    ui.Levels().ShowLevelInfo(false);
    backend::Kestrum::OnGameFinished(isVictory, _progress * 100.0f, label);
}

void GameLevel::RewardVictory()
{
    Game& game = Game::Instance();
    UILevelEnd& screen = GameUI::Instance().GetUILevelEnd();
    const int reward = CoinReward();
    screen.SetCoin(reward);
    Pay(reward);

    const bool isLastLevel = IsOnLastLevel();
    // IsOnLastLevel is true only when there is a loader, so the pointer can be used here.
    screen.SetIsGameCompleted(isLastLevel && game.GetGameLevelLoader()->IsLastMap());
    // The last level closes the map. Any other raises the count that the loader uses as the index
    // of the next level.
    if (isLastLevel)
        game.CompleteMap();
    else
        game.SetLevelsCompleted(game.LevelsCompleted() + 1);
}

void GameLevel::RewardDefeat()
{
    // A reward of 100 at progress 0.47 gives 4.7, which rounds to 5 steps and pays 50. With no
    // progress, the minimum of one step pays 10.
    const int steps = std::max(RoundToInt(_progress * static_cast<float>(CoinReward()) / DefeatRewardStep), 1);
    // Near the top of the int range, rounding up to a whole step can pass the largest int, so the
    // product is taken as a double.
    const int reward = TruncateToInt(static_cast<double>(steps) * DefeatRewardStep);
    GameUI::Instance().GetUILevelFailed().SetCoin(reward);
    Pay(reward);
    // SpawnWave resets the waves before it declares a victory. A defeat comes in the middle of a
    // wave, so the reset that lets Initialize prepare a new play is made here.
    EndWave();
}

void GameLevel::OnEnable()
{
    GameUI::Instance().GetUILevelStart().GetObject().SetActive(true);
}

void GameLevel::OnDisable()
{
    if (!Battle::HasInstance() || Game::Quitted())
        return;

    ClearBattlefield();
    // Follows the clearing, because enemies that unregister there still count the current wave
    // down.
    EndWave();

    // Enemies are plain copies, which the pool only parks. They last until now, as shots in flight still aim at them.
    for (const Ref<SceneObject>& enemy : std::exchange(_enemyCopies, {})) {
        if (enemy)
            Destroy(*enemy);
    }
}

void GameLevel::ClearBattlefield()
{
    const Map& map = Map::RequireCurrent();
    BattleActor& wall = map.GetWall().GetBattleActor();
    Battle& battle = Battle::Instance();
    // Paused before any actor goes: when the wave's last enemy unregisters, SpawnWave is called
    // and would otherwise start the next wave.
    battle.SetIsPaused(true);

    const Battle::ActorList actors = battle.Characters();
    for (auto actor = actors.rbegin(); actor != actors.rend(); ++actor) {
        if (*actor && actor->Get() != &wall)
            (*actor)->ForceUnspawn();
    }

    // A wall that has seen its map through goes with that map.
    if (!Game::HasInstance() || (IsOnLastLevel() && wall.HP() >= 1))
        battle.UnregisterActor(wall);
    else
        RestoreWall(wall);

    map.Grid().Unload();
}

}  // namespace game
