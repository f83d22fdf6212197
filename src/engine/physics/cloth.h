#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Marks a mesh as cloth. It is only an on/off switch: the engine does not simulate cloth.
class Cloth final : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;
};

}  // namespace engine
