#pragma once

#include "engine/math/color.h"
#include "game/upgrade.h"

namespace engine {
class Button;
class Label;
class UIImage;
}  // namespace engine

namespace game {

/// One row of the upgrade panel. It shows only while its upgrade is on offer.
class UIUpgradeItem final : public engine::Component {
public:
    /// The ranks in one sweep of the bar, which then starts again.
    static constexpr int MaxLevel = 5;
    static constexpr engine::Color UpgradableCostColor = engine::Color(117, 165, 255, 255) / 255.0f;
    static constexpr engine::Color NotUpgradableCostColor = engine::Colors::Red;

    UpgradeType Type() const { return _type; }
    engine::Button& BuyButton() const;
    void Refresh();

    static void Describe(engine::TypeBuilder<UIUpgradeItem>& type);

protected:
    void OnCreate() override;

private:
    void Buy() const;

    UpgradeType _type = UpgradeType::Arrow;
    engine::Ref<engine::UIImage> _icon;
    engine::Ref<engine::Label> _cost;
    engine::Ref<engine::UIImage> _levelProgress;
    engine::Ref<engine::Label> _stats;
    engine::Ref<engine::Button> _buyButton;
};

}  // namespace game
