#pragma once

#include "library/utils/singleton.h"

#include <cstdint>

namespace backend {

/// Where the game reports its events. The original "[ANALYTICS]" says which service stands behind it.
///
/// It also counts the time that the player has spent in the foreground, over all runs.
class Analytics : public library::Singleton<Analytics> {
public:
    static constexpr library::SingletonOptions Options{.Name = "ANALYTICS", .IsPrefab = true};
    static constexpr std::string_view LogPrefix = "ANALYTICS ► ";
    static constexpr std::string_view CurrentGameplayTimeKey = "CurrentGameplayTime";

    virtual void FirstGameStart() = 0;
    virtual void ItemUnlocked(std::string_view itemName) = 0;
    virtual void TutorialCompleted() = 0;
    virtual void TileUnlocked(int totalTile, int mapIndex) = 0;
    virtual void MapUnlocked(int mapIndex) = 0;
    virtual void MapStart(int mapIndex) = 0;
    virtual void MapEnd(int mapIndex) = 0;
    virtual void BuildingUnlocked(std::string_view buildingName, int mapIndex, int mapAreaIndex) = 0;
    virtual void MinigameStart(std::string_view buildingName) = 0;
    virtual void TownHallUpgrade(std::string_view upgradeName, int upgradeRank) = 0;
    virtual void TownHallQuestClaim(int difficulty, std::string_view itemName, int itemQuantity) = 0;
    virtual void TownHallDailyRewardClaim(int dailyRewardIndex) = 0;
    virtual void MissionCompleted(int totalMissionCompleted, int mapIndex) = 0;
    virtual void AdInterstitialStart(std::string_view placement) = 0;
    virtual void AdInterstitialCompleted() = 0;
    virtual void AdRewardedSuggested(std::string_view placement) = 0;
    virtual void AdRewardedStart(std::string_view placement) = 0;
    virtual void AdRewardedCompleted() = 0;

    /// Starts the count of gameplay time. It comes before any event.
    virtual void Initialize();
    /// In seconds. It is stored only on pause.
    std::int64_t GetTotalGameplayTime() const;

protected:
    void OnPause(bool paused) override;

private:
    std::int64_t _currentGameplayTime = 0;       // up to the last pause
    std::int64_t _gameplayResumedTimestamp = 0;  // Unix time; 0 before Initialize
};

}  // namespace backend
