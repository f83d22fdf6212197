/*
 * Converts colours to HSV and back, with alpha carried through unchanged. V makes the round trip
 * to replace the value alone.
 */
#include "library/extenders/color_extender.h"

#include <algorithm>

namespace library {
inline namespace ColorExtender {

using engine::Color;

Color V(Color color, float v)
{
    const HSV hsv = ToHSV(color);
    return FromHSV(hsv.Hue, hsv.Saturation, v, hsv.Alpha);
}

HSV ToHSV(Color color)
{
    const float value = std::max({color.r, color.g, color.b});
    const float spread = value - std::min({color.r, color.g, color.b});
    // Both are divisors below. Greys and black get hue 0 and saturation 0, so V turns black into a
    // grey.
    if (value == 0.0f || spread == 0.0f)
        return {0.0f, 0.0f, value, color.a};

    float sixths = (color.g - color.b) / spread;
    if (value != color.r)
        sixths = value == color.g ? 2.0f + (color.b - color.r) / spread : 4.0f + (color.r - color.g) / spread;
    // Negative sixths wrap round: (1, 0, 0.5) gives -0.5, and so a hue of about 0.917.
    const float hue = sixths < 0.0f ? sixths / 6.0f + 1.0f : sixths / 6.0f;
    // A tiny negative hue can round to 1 after the wrap, which is the same as 0.
    return {hue < 1.0f ? hue : 0.0f, spread / value, value, color.a};
}

Color FromHSV(float h, float s, float v, float a)
{
    const auto channel = [&](float offset) {
        const float sixths = engine::Repeat(offset + h * 6.0f, 6.0f);
        return v - v * s * engine::Clamp01(std::min(sixths, 4.0f - sixths));
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f), a};
}

}  // namespace ColorExtender
}  // namespace library
