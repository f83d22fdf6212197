#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "game/game.h"
#include "game/map/map.h"
#include "game/upgrade.h"

namespace game {

using namespace engine;

namespace {

constexpr std::string_view NoSave = "{}";
constexpr int FastForwardThreshold = 10;  // seconds away

struct QuitState {
    bool Quitted = false;
};

}  // namespace

bool Game::Quitted()
{
    return PerEngine<QuitState>().Quitted;
}

void Game::LoadData()
{
    try {
        ReadStoredData();
        SetCoin(Coin());
        _data.Version = Application::Version();
        if (!_data.Upgrade)
            _data.Upgrade = std::make_shared<UpgradeData>();
        if (_upgrade)
            _upgrade->LoadData(_data.Upgrade);
        if (!Map::Current())
            SetMapIndex(MapIndex());
        _isInitialized = true;
        FastForwardData();
    } catch (const std::exception& error) {
        // A damaged save is never overwritten: its owner may still be able to mend it.
        _dontSave = true;
        const std::string place = fmt::format("while loading \"{}\" from {}", GameDataKey, Preferences::FilePath());
        Log::Error("{}An error occured during LoadData, exiting...\n{}\n{}", LogPrefix, error.what(), place);
        Application::RequestQuit(1);
        throw;
    }
}

void Game::ReadStoredData()
{
    if (!Preferences::Has(GameDataKey))
        return;
    Log::Info("{}Loading...", LogPrefix);
    // A save of another kind than text is damaged, not missing: starting afresh would overwrite it.
    const std::string text = Preferences::GetString(GameDataKey);
    if (text.empty())
        Fail("the save is not a text of JSON");
    if (text != NoSave)
        _data = GameData::FromJson(text);
}

void Game::SaveData()
{
    if (_dontSave)
        return;
    Log::Info("{}Saving...", LogPrefix);
    _data.SaveDate.SaveNow();

    // The count of levels is already the next map's, while the finished map still shows behind the end screen.
    GameData stored = _data;
    if (_isMapCompleted)
        stored.MapIndex = stored.UnlockedMapCount;
    Preferences::SetString(GameDataKey, stored.ToJson());
}

// Time away earns nothing: it is only noted.
void Game::FastForwardData()
{
    if (_data.SaveDate.ElapsedSeconds() >= FastForwardThreshold)
        Log::Info("{}Fast forwarding...", LogPrefix);
    _data.SaveDate.Clear();
}

void Game::FastForwardTime(std::int64_t seconds)
{
    if (!_isInitialized)
        return;
    _data.SaveDate.SaveNow(-seconds);
    FastForwardData();
}

void Game::OnPause(bool paused)
{
    if (!_isInitialized)
        return;
    if (paused) {
        Log::Info("{}Application paused", LogPrefix);
        SaveData();
    } else {
        Log::Info("{}Application resumed", LogPrefix);
        FastForwardData();
    }
}

void Game::OnQuit()
{
    if (!_isInitialized)
        return;
    Log::Info("{}Application quit", LogPrefix);
    SaveData();
    PerEngine<QuitState>().Quitted = true;
}

}  // namespace game
