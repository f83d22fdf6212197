#pragma once

#include "engine/math/curve.h"

#include <vector>

namespace library {

/// Timed flashes on the game clock, blended over a base colour on demand.
class ColorBlender {
public:
    /// Room for a few flashes at once is made here, so that the first hit on a fresh copy allocates nothing.
    ColorBlender() { _colorStates.reserve(8); }

    /// Stretches the curve over `duration`; at 0 or less the curve keeps its own length. The curve is not copied, and
    /// must outlast the flash. Throws when it has no key.
    void Add(const engine::Curve& curve, engine::Color color, float duration);
    void Add(engine::Curve&& curve, engine::Color color, float duration) = delete;
    /// Adds the flashes' weighted average to the colour channels. Their strength goes into alpha alone.
    engine::Color GetColor(engine::Color colorIn);
    void Reset() { _colorStates.clear(); }

private:
    struct ColorState {
        const engine::Curve* Curve;
        engine::Color Color;
        float ClipLength;
        float Duration;
        float StartTime;

        float Evaluate(float time) const;
    };

    std::vector<ColorState> _colorStates;
};

}  // namespace library
