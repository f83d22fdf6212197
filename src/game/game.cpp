/*
 * Runs the game's shared state: frame rate and screen setup on awake, loading and analytics in the
 * first frame, then the rating timer and the autosave in each frame. The setters for coins,
 * completed levels and energy store the value and then tell the interface. A map change loads at
 * once if no map exists, and otherwise goes through a routine that first clears the pooled
 * objects. The rating prompt is a routine of its own, which resets the same timer that the frame
 * update counts down.
 */
#include "game/game.h"

#include "backend/analytics.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/run_loop.h"
#include "engine/platform/screen.h"
#include "engine/tweens/tween.h"
#include "game/battle/cube_ability.h"
#include "game/camera/game_camera.h"
#include "game/game_resources.h"
#include "game/input/player_input.h"
#include "game/items/poolable_object.h"
#include "game/level/game_level.h"
#include "game/level/game_level_loader.h"
#include "game/map/map.h"
#include "game/player_grid.h"
#include "game/render_resolution.h"
#include "game/settings.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_app_rating_request_popup.h"
#include "game/ui/ui_energy.h"
#include "game/ui/ui_item.h"
#include "game/ui/ui_items.h"
#include "game/ui/ui_levels.h"
#include "game/upgrade.h"
#include "library/camera/target_camera.h"

#include <algorithm>

namespace game {

using namespace engine;

namespace {

constexpr std::string_view FirstGameStartSentKey = "Game.FirstGameStartSent";
constexpr int TargetFrameRate = 300;
constexpr int TweenCapacity = 500;
constexpr int SequenceCapacity = 200;
constexpr int InitialCubes = 2;

constexpr float RatingPromptDelay = 2.0f;  // seconds
constexpr float CameraPollInterval = 0.5f;

/// Past the table's end, each rank counts as two cubes of the rank below.
float DefaultDPSOf(int rank)
{
    const auto& abilities = GameResources::Instance().CubeAbilities();
    const int listedRank = std::min(rank, Count(abilities));
    // With ten listed ranks, rank 12 takes the tenth entry times 2^(12 - 10) = 4. Within the table
    // the exponent is 0 and the entry is returned as it is.
    return std::ldexp(At(abilities, listedRank - 1)->DefaultDPS(), rank - listedRank);
}

// Works like carrying in binary: each pair moves up one rank, and an odd cube left behind adds the
// DPS of its own rank. Five cubes at rank 1 leave one at rank 1, none at rank 2 and one at rank 3.
float GetDefaultDPS(int spawnedCubes, int rank)
{
    if (spawnedCubes == 0)
        return 0.0f;
    const float merged = GetDefaultDPS(spawnedCubes / 2, rank + 1);
    return spawnedCubes % 2 != 0 ? merged + DefaultDPSOf(rank) : merged;
}

/// In seconds, by how often the prompt has been declined.
float RatingPromptInterval(int iteration)
{
    constexpr float Hour = 3600.0f;
    // Declines 1 and 2 wait one hour, 3 and 4 two hours, and 5 to 8 four hours. Any other count
    // waits six.
    if (iteration < 1 || iteration > 8)
        return 6.0f * Hour;
    return iteration <= 2 ? Hour : iteration <= 4 ? 2.0f * Hour : 4.0f * Hour;
}

Routine RequestAppRating(Ref<Game> game)
{
    co_await Wait(RatingPromptDelay);
    const Ref<GameCamera> director = library::TargetCamera::Instance().RequireComponent<GameCamera>();
    while (!director->IsTrackingPlayer())
        co_await Wait(CameraPollInterval);

    UIAppRatingRequestPopup& popup = GameUI::Instance().AppRatingRequestPopup();
    // The timer is reset only after an answer, so several requests can be waiting at once. One
    // that finds the popup already open ends here.
    if (popup.GetObject().IsActiveSelf())
        co_return;
    const Async<bool> rates = popup.Show();
    while (!rates.IsDone())
        co_await NextStep();

    GameData& data = game->Data();
    if (rates.Result()) {
        // Infinity less a frame's time is still infinity, so the countdown in OnFrame can't bring
        // the prompt back.
        data.AppRatingRequestTimeLeft = Infinity;
    } else {
        // Added as a double, so that the largest int does not overflow before the conversion.
        data.AppRatingRequestIteration = TruncateToInt(data.AppRatingRequestIteration + 1.0);
        data.AppRatingRequestTimeLeft = RatingPromptInterval(data.AppRatingRequestIteration);
    }
}

void ReportStart()
{
    backend::Analytics& analytics = backend::Analytics::Instance();
    analytics.Initialize();
    if (!Preferences::Has(FirstGameStartSentKey)) {
        analytics.FirstGameStart();
        // Stored after the event is sent: if the game stops between the two, the event is sent
        // again at the next start and not lost.
        Preferences::SetInt(FirstGameStartSentKey, 1);
    }
}

}  // namespace

void Game::Describe(TypeBuilder<Game>& type)
{
    type.Expects<Settings>();
    type.Requires<AudioSource>();
    type.Field("_upgrade", &Game::_upgrade);
    type.Field("_data", &Game::_data);
    type.Method("TryShowAppRatingRequest", &Game::TryShowAppRatingRequest);
}

Settings& Game::GetSettings() const
{
    return *_settings;
}

Upgrade& Game::GetUpgrade() const
{
    return *_upgrade;
}

GameLevelLoader* Game::GetGameLevelLoader() const
{
    return _gameLevelLoader.Get();
}

void Game::SetGameLevelLoader(GameLevelLoader* loader)
{
    _gameLevelLoader = loader;
}

GameLevel* Game::CurrentGameLevel() const
{
    return _gameLevel.Get();
}

void Game::SetCurrentGameLevel(GameLevel* level)
{
    // The old level is still the current one while it cleans up.
    if (_gameLevel)
        _gameLevel->GetObject().SetActive(false);
    // Assigned before the activation, so that whatever the activation runs already finds the new
    // level as the current one.
    _gameLevel = level;
    if (level)
        level->GetObject().SetActive(true);
}

void Game::SetEnergy(int value)
{
    const int previous = std::exchange(_energy, std::max(value, 0));
    // The comparison comes after clamping, so going from 0 to -5 counts as no change. Without an
    // interface the new energy is kept, but a gain does not enter the cumulated total.
    if (_energy == previous || !GameUI::HasInstance())
        return;

    if (_energy > previous) {
        // Saturates: a save with a huge energy upgrade brings gains near the largest int.
        _cumulatedEnergy = TruncateToInt(static_cast<double>(_cumulatedEnergy) + (_energy - previous));
        GameUI::Instance().Energy().EnergyIncreased();
    } else {
        GameUI::Instance().Energy().EnergyDecreased();
    }
}

float Game::CurrentDefaultDPS() const
{
    // The integer division drops energy that does not pay for a whole cube. At a cost of 10, 35
    // energy would give 3 cubes, and 5 with the initial two.
    return GetDefaultDPS(_cumulatedEnergy / PlayerGrid::EnergyCost + InitialCubes, 1);
}

void Game::SetCoin(int value)
{
    _data.Coin = value;
    GameUI::Instance().Items().MoneyItem().SetCount(value);
}

void Game::SetLevelsCompleted(int value)
{
    _data.LevelsCompleted = value;
    GameUI::Instance().Levels().Refresh();
}

void Game::SetMapIndex(int value)
{
    _isMapCompleted = false;
    // Setting the index of the map in play only clears the completed flag. Without a map, even an
    // unchanged index has to go on and load one.
    if (Map::Current() && _data.MapIndex == value)
        return;

    _data.MapIndex = value;
    if (Map::Current())
        StartRoutine(ChangeMap(value));
    else
        Map::Load(value);
}

Routine Game::ChangeMap(int mapIndex)
{
    // Taken from the map that is still loaded, because SetMapIndex has already overwritten the
    // index in the data.
    const int previousIndex = Map::RequireCurrent().Index();
    _audioSource->Play();
    PoolableObject::UnspawnAll();
    co_await NextStep();

    Map::Load(mapIndex);
    Map::RequireCurrent().SetPreviousMapIndex(previousIndex);
}

void Game::CompleteMap()
{
    SetLevelsCompleted(0);
    SetUnlockedMapCount(TruncateToInt(UnlockedMapCount() + 1.0));
    _isMapCompleted = true;
}

void Game::TryShowAppRatingRequest()
{
    // Negated so that a NaN also counts as run out; a test for <= 0 would be false for it.
    if (!(_data.AppRatingRequestTimeLeft > 0.0f))
        Routines::Start(RequestAppRating(*this));
}

void Game::Quit(bool dontSave)
{
    // The flag is only raised here: after Quit(true), a call of Quit(false) does not lower it.
    if (dontSave)
        _dontSave = true;
    Application::RequestQuit();
}

Transform* Game::WorldSpaceUIParent() const
{
    return GameUI::HasInstance() ? &GameUI::Instance().WorldSpaceTransform() : nullptr;
}

Transform& Game::DeathFXParent() const
{
    return GetTransform();
}

void Game::RemovePlayerInput(SceneObject& character)
{
    if (PlayerInput* input = character.GetComponent<PlayerInput>())
        Destroy(*input);
}

void Game::OnAwake()
{
    BeginHosting();
    _settings = RequireComponent<Settings>();
    _audioSource = RequireComponent<AudioSource>();

    RunLoop::SetTargetFrameRate(TargetFrameRate);
    Screen::SetVerticalSync(false);
    if (Device::Platform() == PlatformKind::Android) {
        // The width is limited first, and the reduction then works on the limited size.
        const Vector2Int size = RenderResolution::Reduce(RenderResolution::LimitWidth(Screen::Size()));
        Screen::SetResolution(size.x, size.y);
    }
    Tweens::Reserve(TweenCapacity, SequenceCapacity);
}

void Game::OnFirstFrame()
{
    LoadData();
    ReportStart();
}

void Game::OnFrame()
{
    // Unscaled time lets the countdown go on while game time is slowed or stopped.
    _data.AppRatingRequestTimeLeft -= Time::UnscaledDelta();
    // The next save is counted from the actual one, so late frames shift the schedule: after a
    // save at 163 seconds the next is due at 223.
    if (_lastSaveTime + AutoSaveDelayInSeconds <= Time::Now()) {
        _lastSaveTime = Time::Now();
        SaveData();
    }
}

void Game::OnDestroy()
{
    EndHosting();
    Singleton::OnDestroy();
}

}  // namespace game
