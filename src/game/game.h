#pragma once

#include "battle/battle_host.h"
#include "game/game_data.h"
#include "library/utils/singleton.h"

namespace engine {
class AudioSource;
}

namespace game {

class GameLevel;
class GameLevelLoader;
class Settings;
class Upgrade;

enum class GameState { Menu = 0, Level = 1 };

/// The root of the game's state: the player's progress and its save, the energy, and the level being played.
///
/// It loads the save in its first frame, and with it the first map. It saves once a minute, on pause and on quit.
class Game final : public library::Singleton<Game>, public battle::BattleHost {
public:
    static constexpr library::SingletonOptions Options{.Name = "GAME", .IsPrefab = true};

    static constexpr std::string_view LogPrefix = "GAME ► ";
    static constexpr std::string_view GameDataKey = "Game.Data";
    static constexpr float AutoSaveDelayInSeconds = 60.0f;

    engine::Event<> LevelUnLoaded;

    /// The quit of an initialised game has been handled. It can still be asked once the game is gone.
    static bool Quitted();

    Settings& GetSettings() const;
    Upgrade& GetUpgrade() const;
    /// The preset until the save has been loaded.
    GameData& Data() { return _data; }
    const GameData& Data() const { return _data; }
    bool UsesSave() const { return true; }
    /// The save has been loaded.
    bool IsInitialized() const { return _isInitialized; }

    GameState GetGameState() const { return _gameState; }
    void SetGameState(GameState state) { _gameState = state; }
    /// Null until the first map has been loaded.
    GameLevelLoader* GetGameLevelLoader() const;
    void SetGameLevelLoader(GameLevelLoader* loader);
    GameLevel* CurrentGameLevel() const;
    /// Deactivates the current level and activates this one, even when they are the same: that restarts it.
    void SetCurrentGameLevel(GameLevel* level);

    int Energy() const { return _energy; }
    /// Never below 0.
    void SetEnergy(int value);
    /// All that has been gained in this play.
    int CumulatedEnergy() const { return _cumulatedEnergy; }
    void SetCumulatedEnergy(int value) { _cumulatedEnergy = value; }
    /// What the grid would deal if all the energy gained had become cubes, merged as far as they go.
    float CurrentDefaultDPS() const;

    int Coin() const { return _data.Coin; }
    void SetCoin(int value);
    int LevelsCompleted() const { return _data.LevelsCompleted; }
    void SetLevelsCompleted(int value);
    int MapIndex() const { return _data.MapIndex; }
    /// Loads that map: at once when there is none, and otherwise in the next frame.
    void SetMapIndex(int value);
    int UnlockedMapCount() const { return _data.UnlockedMapCount; }
    void SetUnlockedMapCount(int value) { _data.UnlockedMapCount = value; }
    /// After a map's last level. Until the map index is next set, a save already names the map that this unlocks.
    void CompleteMap();
    bool IsFirstLevelCompleted() const { return LevelsCompleted() >= 1 || MapIndex() > 0; }
    bool IsThirdLevelCompleted() const { return LevelsCompleted() >= 3 || MapIndex() > 0; }

    /// Asks for a rating two seconds from now, if the prompt's timer has run out.
    void TryShowAppRatingRequest();
    void Quit(bool dontSave);
    /// For debugging: acts as if the game had been away for this long.
    void FastForwardTime(std::int64_t seconds);

    bool HasQuitted() const override { return Quitted(); }
    engine::Transform* WorldSpaceUIParent() const override;
    engine::Transform& DeathFXParent() const override;
    void RemovePlayerInput(engine::SceneObject& character) override;

    static void Describe(engine::TypeBuilder<Game>& type);

protected:
    void OnAwake() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    engine::Routine ChangeMap(int mapIndex);

    void LoadData();
    void ReadStoredData();
    void SaveData();
    void FastForwardData();

    engine::Ref<Upgrade> _upgrade;
    GameData _data;

    engine::Ref<Settings> _settings;
    engine::Ref<engine::AudioSource> _audioSource;  // the sound of a map change
    engine::Ref<GameLevel> _gameLevel;
    engine::Ref<GameLevelLoader> _gameLevelLoader;
    GameState _gameState = GameState::Menu;
    int _energy = 0;
    int _cumulatedEnergy = 0;
    float _lastSaveTime = 0.0f;
    bool _dontSave = false;
    bool _isInitialized = false;
    bool _isMapCompleted = false;
};

}  // namespace game
