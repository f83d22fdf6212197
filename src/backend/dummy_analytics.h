/*
 * Declares the analytics that write to the log in place of a service. Most events pass straight
 * through, while the two placement strings link an ad's start to its later completion.
 */
#pragma once

#include "backend/analytics.h"

namespace backend {

/// Sends nothing anywhere: each event is a line in the log.
class DummyAnalytics final : public Analytics {
public:
    void FirstGameStart() override;
    void ItemUnlocked(std::string_view itemName) override;
    void TutorialCompleted() override;
    void TileUnlocked(int totalTile, int mapIndex) override;
    void MapUnlocked(int mapIndex) override;
    void MapStart(int mapIndex) override;
    void MapEnd(int mapIndex) override;
    void BuildingUnlocked(std::string_view buildingName, int mapIndex, int mapAreaIndex) override;
    void MinigameStart(std::string_view buildingName) override;
    void TownHallUpgrade(std::string_view upgradeName, int upgradeRank) override;
    void TownHallQuestClaim(int difficulty, std::string_view itemName, int itemQuantity) override;
    void TownHallDailyRewardClaim(int dailyRewardIndex) override;
    void MissionCompleted(int totalMissionCompleted, int mapIndex) override;
    void AdInterstitialStart(std::string_view placement) override;
    // Needs a preceding AdInterstitialStart to have a placement to name; before the first one it
    // is empty.
    void AdInterstitialCompleted() override;
    void AdRewardedSuggested(std::string_view placement) override;
    void AdRewardedStart(std::string_view placement) override;
    // Names the placement of the latest AdRewardedSuggested or AdRewardedStart, whichever came
    // last.
    void AdRewardedCompleted() override;

private:
    // What the next completion reports.
    std::string _adInterstitialPlacement;
    // An owned copy, since the caller's string_view may no longer be valid when the ad completes.
    std::string _adRewardedPlacement;
};

}  // namespace backend
