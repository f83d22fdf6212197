#pragma once

#include "engine/scene/component.h"

namespace game {

/// Marks a screen as a menu: GameUI lists it as open while this component is enabled.
class UIMenu final : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
