/*
 * Holds a colour as four floats, with arithmetic and blending that treat alpha like the other
 * channels. No operator clamps, so sums and differences may leave the range 0 to 1 and stay exact
 * enough for LerpUnclamped to build on.
 */
#pragma once

#include "engine/math/scalar.h"

#include <optional>
#include <string_view>

namespace engine {

/// Gamma-space channels, not clamped. In data: "#rrggbb", "#rrggbbaa", or three or four numbers.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default Color is transparent and equals Clear, while the constructor below makes an opaque
    // one when alpha is left out.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    /// Reads "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view text);

    // Compares the channels exactly; Approximately allows for rounding.
    friend constexpr bool operator==(Color, Color) = default;
    friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    // Scales alpha too: White * 0.5f is half transparent, not an opaque grey.
    friend constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    friend constexpr Color operator/(Color x, float k) { return {x.r / k, x.g / k, x.b / k, x.a / k}; }
};

namespace Colors {
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f};
inline constexpr Color White{1.0f, 1.0f, 1.0f};
inline constexpr Color Red{1.0f, 0.0f, 0.0f};
inline constexpr Color Green{0.0f, 1.0f, 0.0f};
inline constexpr Color Blue{0.0f, 0.0f, 1.0f};
}  // namespace Colors

// A t outside 0 to 1 goes past the ends: from Black to White, 1.5 gives 1.5 in the colour channels
// and an alpha of 1.
constexpr Color LerpUnclamped(Color from, Color to, float t)
{
    return from + (to - from) * t;
}
constexpr Color Lerp(Color from, Color to, float t)
{
    return LerpUnclamped(from, to, Clamp01(t));
}

/// True below a squared distance of 1e-10 over the four channels.
bool Approximately(Color a, Color b);

}  // namespace engine
