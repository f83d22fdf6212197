#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "game/upgrade_data.h"

namespace engine {
class Sprite;
}

namespace game {

/// The player's seven upgrades: their levels, which live in the save record, and their prices and offer.
class Upgrade final : public engine::Component {
public:
    enum class UpgradeType {
        Arrow = 0,
        Cannon = 1,
        Summon = 2,
        FlameArea = 3,
        LightningStrike = 4,
        Energy = 5,
        Merge = 6
    };
    using GameData = UpgradeData;

    static constexpr int BaseUpgradeCost = 20;
    static constexpr int UpgradeCoefCostPerLevel = 5;
    static constexpr int BaseUpgradeMergeCost = 40;
    static constexpr int UpgradeMergeCoefCostPerLevel = 5;
    /// What one level multiplies an ability's strength by.
    static constexpr float StrengthPerLevel = 1.5f;

    /// Shares the record with the save. The levels can be read only after this.
    void LoadData(std::shared_ptr<GameData> data) { _data = std::move(data); }
    int GetRank(UpgradeType type) const { return LevelOf(type); }

    /// Saturates at the largest int.
    int GetNextUpgradeCost(UpgradeType type) const;
    bool CanUpgrade(UpgradeType type) const;
    /// An ability is on offer once cubes can reach the rank that has it.
    bool IsUpgradeAvailable(UpgradeType type) const;
    /// Takes the price without testing the balance: that is for the caller, with CanUpgrade.
    void UpgradeByType(UpgradeType type);

    engine::Sprite* GetRankIcon(UpgradeType type) const;
    static std::string_view GetDescription(UpgradeType upgradeType);

    static void Describe(engine::TypeBuilder<Upgrade>& type);

private:
    int& LevelOf(UpgradeType type) const;

    engine::Ref<engine::Sprite> _arrowIcon;
    engine::Ref<engine::Sprite> _cannonIcon;
    engine::Ref<engine::Sprite> _summonIcon;
    engine::Ref<engine::Sprite> _flameAreaIcon;
    engine::Ref<engine::Sprite> _lightningStrikeIcon;
    engine::Ref<engine::Sprite> _energyIcon;
    engine::Ref<engine::Sprite> _mergeIcon;
    std::shared_ptr<GameData> _data;
};

using UpgradeType = Upgrade::UpgradeType;
ENUM_NAMES(UpgradeType, Arrow, Cannon, Summon, FlameArea, LightningStrike, Energy, Merge)

}  // namespace game
