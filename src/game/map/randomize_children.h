#pragma once

#include "engine/scene/component.h"

namespace game {

/// Keeps and activates one of its object's children, chosen at random, and destroys the others.
class RandomizeChildren final : public engine::Component {
protected:
    void OnCreate() override;
};

}  // namespace game
