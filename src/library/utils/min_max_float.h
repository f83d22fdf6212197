#pragma once

#include "engine/math/scalar.h"

namespace engine {
class DataNode;
class DataReader;
}  // namespace engine

namespace library {

/// A range to draw from, or a constant. In data: a number, or [min, max].
struct MinMaxFloat {
    float Min = 0.0f;
    float Max = 0.0f;

    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float value) : Min(value), Max(engine::NaN) {}
    constexpr MinMaxFloat(float min, float max) : Min(min), Max(max) {}

    /// `Min`, without a draw, unless it lies below `Max`.
    float GetRandom() const;

    void Read(const engine::DataNode& node, engine::DataReader& reader);
};

}  // namespace library
