#pragma once

#include "engine/math/color.h"

namespace library {
inline namespace ColorExtender {

struct HSV {
    float Hue = 0.0f;  ///< A fraction of a turn.
    float Saturation = 0.0f;
    float Value = 0.0f;
    float Alpha = 1.0f;
};

/// The colour with another alpha.
constexpr engine::Color A(engine::Color color, float a)
{
    return {color.r, color.g, color.b, a};
}

/// The colour with another HSV value.
engine::Color V(engine::Color color, float v);
HSV ToHSV(engine::Color color);
/// A value above 1 gives channels above 1.
engine::Color FromHSV(float h, float s, float v, float a = 1.0f);

}  // namespace ColorExtender
}  // namespace library
