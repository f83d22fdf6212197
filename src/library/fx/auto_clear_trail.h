#pragma once

#include "engine/rendering/trail_renderer.h"

namespace library {

/// Empties its object's trail when it is disabled, so that a pooled object draws no streak from its last life.
class AutoClearTrail final : public engine::Component {
protected:
    void OnCreate() override { _trailRenderer = RequireComponent<engine::TrailRenderer>(); }

    void OnDisable() override
    {
        if (_trailRenderer)
            _trailRenderer->Clear();
    }

private:
    engine::Ref<engine::TrailRenderer> _trailRenderer;
};

}  // namespace library
