/*
 * Turns each analytics event into one log line made of the method's name and its arguments. The ad
 * events also carry state: a start or suggestion stores its placement, and the matching
 * completion, which receives none, logs the stored one. Interstitial and rewarded ads keep
 * separate placements, so they can't overwrite each other.
 */
#include "backend/dummy_analytics.h"

#include "engine/core/log.h"

#include <fmt/ranges.h>

#include <tuple>

namespace backend {
namespace {

// Joins any number of arguments of mixed types by tying them into a tuple of references.
// Log("TileUnlocked", 12, 3) ends in "Fake TileUnlocked(12, 3)", and a call without arguments in
// empty brackets. The engine's logger is named in full, because plain Log means this function
// here.
template <class... Args>
void Log(std::string_view methodName, const Args&... args)
{
    engine::Log::Info("{}Fake {}({})", Analytics::LogPrefix, methodName, fmt::join(std::tie(args...), ", "));
}

}  // namespace

void DummyAnalytics::FirstGameStart()
{
    Log("FirstGameStart");
}

void DummyAnalytics::ItemUnlocked(std::string_view itemName)
{
    Log("ItemUnlocked", itemName);
}

void DummyAnalytics::TutorialCompleted()
{
    Log("TutorialCompleted");
}

void DummyAnalytics::TileUnlocked(int totalTile, int mapIndex)
{
    Log("TileUnlocked", totalTile, mapIndex);
}

void DummyAnalytics::MapUnlocked(int mapIndex)
{
    Log("MapUnlocked", mapIndex);
}

void DummyAnalytics::MapStart(int mapIndex)
{
    Log("MapStart", mapIndex);
}

void DummyAnalytics::MapEnd(int mapIndex)
{
    Log("MapEnd", mapIndex);
}

void DummyAnalytics::BuildingUnlocked(std::string_view buildingName, int mapIndex, int mapAreaIndex)
{
    Log("BuildingUnlocked", buildingName, mapIndex, mapAreaIndex);
}

void DummyAnalytics::MinigameStart(std::string_view buildingName)
{
    Log("MinigameStart", buildingName);
}

void DummyAnalytics::TownHallUpgrade(std::string_view upgradeName, int upgradeRank)
{
    Log("TownHallUpgrade", upgradeName, upgradeRank);
}

void DummyAnalytics::TownHallQuestClaim(int difficulty, std::string_view itemName, int itemQuantity)
{
    Log("TownHallQuestClaim", difficulty, itemName, itemQuantity);
}

void DummyAnalytics::TownHallDailyRewardClaim(int dailyRewardIndex)
{
    Log("TownHallDailyRewardClaim", dailyRewardIndex);
}

void DummyAnalytics::MissionCompleted(int totalMissionCompleted, int mapIndex)
{
    Log("MissionCompleted", totalMissionCompleted, mapIndex);
}

void DummyAnalytics::AdInterstitialStart(std::string_view placement)
{
    _adInterstitialPlacement = placement;
    Log("AdInterstitialStart", placement);
}

void DummyAnalytics::AdInterstitialCompleted()
{
    // The placement is not cleared, so a second completion without a new start would name the same
    // one.
    Log("AdInterstitialCompleted", _adInterstitialPlacement);
}

void DummyAnalytics::AdRewardedSuggested(std::string_view placement)
{
    // A suggestion sets the placement too, but a later start replaces it: suggested at "shop" and
    // started at "map", the ad completes as "map".
    _adRewardedPlacement = placement;
    Log("AdRewardedSuggested", placement);
}

void DummyAnalytics::AdRewardedStart(std::string_view placement)
{
    _adRewardedPlacement = placement;
    Log("AdRewardedStart", placement);
}

void DummyAnalytics::AdRewardedCompleted()
{
    Log("AdRewardedCompleted", _adRewardedPlacement);
}

}  // namespace backend
