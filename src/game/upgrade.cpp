/*
 * Holds the rules of the upgrades: what the next level costs, when each is on offer, and what
 * buying does. Levels live in the save data and are reached through LevelOf, which returns a
 * reference that UpgradeByType writes to. The Merge rank has a second role, since it unlocks other
 * upgrades.
 */
#include "game/upgrade.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/sprite.h"
#include "game/game.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_upgrade.h"

#include <algorithm>

namespace game {

using namespace engine;

void Upgrade::Describe(TypeBuilder<Upgrade>& type)
{
    // The icons are not required, so GetRankIcon can return null.
    type.Field("_arrowIcon", &Upgrade::_arrowIcon);
    type.Field("_cannonIcon", &Upgrade::_cannonIcon);
    type.Field("_summonIcon", &Upgrade::_summonIcon);
    type.Field("_flameAreaIcon", &Upgrade::_flameAreaIcon);
    type.Field("_lightningStrikeIcon", &Upgrade::_lightningStrikeIcon);
    type.Field("_energyIcon", &Upgrade::_energyIcon);
    type.Field("_mergeIcon", &Upgrade::_mergeIcon);
}

int Upgrade::GetNextUpgradeCost(UpgradeType type) const
{
    const bool isMerge = type == UpgradeType::Merge;
    const double base = isMerge ? BaseUpgradeMergeCost : BaseUpgradeCost;
    const double growth = isMerge ? UpgradeMergeCoefCostPerLevel : UpgradeCoefCostPerLevel;
    // The price grows by a constant factor per rank and loses its fraction. A base of 100 and a
    // factor of 1.5 would give 225 at rank 2. A negative rank is priced as rank 0.
    return TruncateToInt(base * std::pow(growth, std::max(GetRank(type), 0)));
}

bool Upgrade::CanUpgrade(UpgradeType type) const
{
    // Having exactly the price is enough.
    return Game::Instance().Coin() >= GetNextUpgradeCost(type);
}

bool Upgrade::IsUpgradeAvailable(UpgradeType type) const
{
    // At Merge rank 2, for example, Cannon, Energy and Summon are on offer beside Arrow and Merge,
    // but LightningStrike and FlameArea are not.
    switch (type) {
    case UpgradeType::Arrow:
    case UpgradeType::Merge: return true;
    case UpgradeType::Cannon:
    case UpgradeType::Energy: return GetRank(UpgradeType::Merge) >= 1;
    case UpgradeType::Summon: return GetRank(UpgradeType::Merge) >= 2;
    case UpgradeType::LightningStrike: return GetRank(UpgradeType::Merge) >= 3;
    case UpgradeType::FlameArea: return GetRank(UpgradeType::Merge) >= 4;
    }
    FailOutOfRange("type", type);
}

void Upgrade::UpgradeByType(UpgradeType type)
{
    Game& game = Game::Instance();
    // Charges without checking the balance, so callers ask CanUpgrade first. The cost depends on
    // the rank and must be taken before the level goes up, or the following level's price would be
    // charged.
    game.SetCoin(TruncateToInt(static_cast<double>(game.Coin()) - GetNextUpgradeCost(type)));
    LevelOf(type) = TruncateToInt(GetRank(type) + 1.0);
    // Comes last, so the rows show the new balance and rank, and a higher Merge rank can reveal
    // further rows.
    GameUI::Instance().GetUpgrade().Refresh();
}

Sprite* Upgrade::GetRankIcon(UpgradeType type) const
{
    // Depends on the type alone; the icon stays the same at every rank.
    switch (type) {
    case UpgradeType::Arrow: return _arrowIcon.Get();
    case UpgradeType::Cannon: return _cannonIcon.Get();
    case UpgradeType::Summon: return _summonIcon.Get();
    case UpgradeType::FlameArea: return _flameAreaIcon.Get();
    case UpgradeType::LightningStrike: return _lightningStrikeIcon.Get();
    case UpgradeType::Energy: return _energyIcon.Get();
    case UpgradeType::Merge: return _mergeIcon.Get();
    }
    FailOutOfRange("type", type);
}

std::string_view Upgrade::GetDescription(UpgradeType upgradeType)
{
    switch (upgradeType) {
    case UpgradeType::Arrow: return "Arrow damage +50%";
    case UpgradeType::Cannon: return "Cannon damage +50%";
    case UpgradeType::Summon: return "Knight damage and health +50%";
    // These two deliberately promise less than a level gives.
    case UpgradeType::FlameArea: return "Flame Area damage +20%";
    case UpgradeType::LightningStrike: return "Lightning Strike damage +20%";
    case UpgradeType::Energy: return "Energy recovery +1";
    case UpgradeType::Merge: return "Merge cubes one rank higher";
    }
    FailOutOfRange("upgradeType", upgradeType);
}

int& Upgrade::LevelOf(UpgradeType type) const
{
    // The reference points into the loaded save, so there is nothing to return before that.
    if (!_data)
        Fail("The upgrade levels were used before the save was loaded");
    switch (type) {
    case UpgradeType::Arrow: return _data->ArrowLevel;
    case UpgradeType::Cannon: return _data->CannonLevel;
    case UpgradeType::Summon: return _data->SummonLevel;
    case UpgradeType::FlameArea: return _data->FlameAreaLevel;
    case UpgradeType::LightningStrike: return _data->LightningStrikeLevel;
    case UpgradeType::Energy: return _data->EnergyLevel;
    case UpgradeType::Merge: return _data->MergeLevel;
    }
    FailOutOfRange("type", type);
}

}  // namespace game
