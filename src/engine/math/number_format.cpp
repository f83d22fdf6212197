#include "engine/math/number_format.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::string FormatFixed(double value, int decimals)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0.0 ? "Infinity" : "-Infinity";

    // Rounded here because fmt takes halves to the even digit. Adding 0 turns a negative zero into a plain one.
    const double scale = std::pow(10.0, decimals);
    return fmt::format("{:.{}f}", std::round(value * scale) / scale + 0.0, decimals);
}

std::string FormatGrouped(double value, int decimals)
{
    std::string text = FormatFixed(value, decimals);
    if (!std::isfinite(value))
        return text;

    const std::size_t firstDigit = text.starts_with('-') ? 1 : 0;
    for (std::size_t end = std::min(text.find('.'), text.size()); end > firstDigit + 3; end -= 3)
        text.insert(end - 3, 1, ',');
    return text;
}

}  // namespace engine
