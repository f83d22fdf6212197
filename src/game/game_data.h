#pragma once

#include "game/save_date.h"
#include "game/upgrade_data.h"

#include <memory>
#include <string>
#include <string_view>

namespace game {

/// All of a player's progress: what is saved.
struct GameData {
    game::SaveDate SaveDate;
    std::string Version;
    int Coin = 0;
    /// Has no upper bound: the maps repeat.
    int MapIndex = 0;
    /// In effect the index of the map to play next, which is why the shipped preset starts it at 0.
    int UnlockedMapCount = 1;
    std::shared_ptr<UpgradeData> Upgrade = std::make_shared<UpgradeData>();
    /// On the current map.
    int LevelsCompleted = 0;
    /// How often the rating prompt has been declined.
    int AppRatingRequestIteration = 0;
    /// Unscaled seconds; infinity once the player has chosen to rate.
    float AppRatingRequestTimeLeft = 0.0f;

    /// Missing members keep their defaults and unknown ones are passed over. Throws for a damaged text.
    static GameData FromJson(std::string_view json);
    std::string ToJson() const;

    static void Describe(engine::TypeBuilder<GameData>& type);
};

}  // namespace game
