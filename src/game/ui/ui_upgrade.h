#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Button;
}  // namespace engine

namespace game {

class UIUpgradeItem;

/// The panel on which coins buy upgrades. It is open while its object is active, and refreshes as it opens.
class UIUpgrade final : public engine::Component {
public:
    void Refresh();

    engine::Button& CloseButton() const;

    static void Describe(engine::TypeBuilder<UIUpgrade>& type);

protected:
    void OnCreate() override;
    void OnEnable() override { Refresh(); }

private:
    engine::Ref<engine::Button> _closeButton;
    std::vector<engine::Ref<UIUpgradeItem>> _items;
};

}  // namespace game
