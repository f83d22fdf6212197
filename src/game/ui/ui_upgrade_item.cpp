/*
 * Fills one row from the game's Upgrade and sends a purchase back to it. Buying refreshes the
 * whole panel, this row included, so Buy updates nothing here itself.
 */
#include "game/ui/ui_upgrade_item.h"

#include "engine/data/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/game.h"
#include "game/ui/coin_text.h"
#include "library/extenders/number_extenders.h"

namespace game {

using namespace engine;

void UIUpgradeItem::Describe(TypeBuilder<UIUpgradeItem>& type)
{
    type.Field("_type", &UIUpgradeItem::_type).Required();
    type.Field("_icon", &UIUpgradeItem::_icon).Required();
    type.Field("_cost", &UIUpgradeItem::_cost).Required();
    type.Field("_levelProgress", &UIUpgradeItem::_levelProgress).Required();
    type.Field("_stats", &UIUpgradeItem::_stats).Required();
    type.Field("_buyButton", &UIUpgradeItem::_buyButton).Required();
}

Button& UIUpgradeItem::BuyButton() const
{
    return *_buyButton;
}

void UIUpgradeItem::Refresh()
{
    const Upgrade& upgrade = Game::Instance().GetUpgrade();
    // Set before anything else, in both directions: a refresh is also what brings a hidden row
    // back.
    GetObject().SetActive(upgrade.IsUpgradeAvailable(_type));
    if (!GetObject().IsActiveSelf())
        return;

    _icon->SetSprite(upgrade.GetRankIcon(_type));
    _cost->SetText(library::ToShortString(upgrade.GetNextUpgradeCost(_type)).append(CoinSpriteTag));
    // Rank 0 is empty, 5 is full, 6 is empty again and 7 is one fifth. The cast keeps the division
    // from being done in integers.
    _levelProgress->SetFillAmount(static_cast<float>(upgrade.GetRank(_type) % (MaxLevel + 1)) / MaxLevel);
    _stats->SetText(Upgrade::GetDescription(_type));

    const bool isAffordable = upgrade.CanUpgrade(_type);
    _buyButton->SetInteractable(isAffordable);
    _cost->SetColor(isAffordable ? UpgradableCostColor : NotUpgradableCostColor);
}

void UIUpgradeItem::OnCreate()
{
    _buyButton->Clicked.Add(*this, &UIUpgradeItem::Buy);
}

// The button's being interactable is the only guard.
void UIUpgradeItem::Buy() const
{
    Game::Instance().GetUpgrade().UpgradeByType(_type);
}

}  // namespace game
