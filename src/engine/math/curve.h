#pragma once

#include "engine/math/color.h"

#include <vector>

namespace engine {

/// A cubic Hermite curve, held at its ends unless it repeats.
///
/// In data: a number (a constant), a list of keys, or {"keys": [...], "repeat": true}. A key is [time, value], joined
/// to its neighbours by straight lines; [time, value, slope]; or [time, value, inSlope, outSlope].
class Curve {
public:
    struct Key {
        float Time = 0.0f;
        float Value = 0.0f;
        float InSlope = 0.0f;  ///< An infinite slope makes a step.
        float OutSlope = 0.0f;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys, bool repeats = false);

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// 0 for an empty curve.
    float Evaluate(float time) const;

    const std::vector<Key>& Keys() const { return _keys; }
    bool IsEmpty() const { return _keys.empty(); }
    bool Repeats() const { return _repeats; }
    void SetRepeats(bool repeats) { _repeats = repeats; }

private:
    std::vector<Key> _keys;  // by ascending time
    bool _repeats = false;
};

/// Colours blended linearly, held at the ends. In data: one colour, or a list of [time, colour].
class Gradient {
public:
    struct Key {
        float Time = 0.0f;
        Color Value;
    };

    Gradient() = default;
    explicit Gradient(std::vector<Key> keys);

    /// White for an empty gradient.
    Color Evaluate(float time) const;

    const std::vector<Key>& Keys() const { return _keys; }
    bool IsEmpty() const { return _keys.empty(); }

private:
    std::vector<Key> _keys;  // by ascending time
};

}  // namespace engine
