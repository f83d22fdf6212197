/*
 * Turns hexadecimal text into a Color and compares colours with a tolerance.
 */
#include "engine/math/color.h"

#include <charconv>
#include <cstdint>

namespace engine {

std::optional<Color> Color::Parse(std::string_view text)
{
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;

    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Stopping before the end means that a character was no hex digit. Eight digits just fit into
    // 32 bits.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end)
        return std::nullopt;
    // Adds full alpha: "#ff8000" becomes 0xFF8000FF, which gives 1, about 0.502, 0 and 1.
    if (text.size() == 7)
        bits = bits << 8 | 0xFF;

    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255.0f; };
    return Color(channel(24), channel(16), channel(8), channel(0));
}

bool Approximately(Color a, Color b)
{
    const Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

}  // namespace engine
