#pragma once

#include "engine/scene/component.h"

namespace game {

/// Keeps a backdrop centred on the camera rig and turned with it. Its tilt stays as it was placed.
class SkyboxTracker final : public engine::Component {
public:
    /// After the rig has moved.
    static constexpr int ExecutionOrder = 1000;

protected:
    void OnLateFrame() override;
};

}  // namespace game
