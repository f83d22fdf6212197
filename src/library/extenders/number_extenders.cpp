/*
 * Turns ints into display text, either from a table of ready strings or shortened with a suffix.
 */
#include "library/extenders/number_extenders.h"

#include "engine/math/number_format.h"

#include <cmath>
#include <vector>

namespace library {
inline namespace Int32Extender {

const std::string& ToStringNoAlloc(int value)
{
    constexpr int Largest = 9999;
    // Built on the first call and kept, so the returned references stay valid until the program's
    // static objects are destroyed.
    static const std::vector<std::string> String9999 = [] {
        std::vector<std::string> texts;
        for (int i = 0; i <= Largest; ++i)
            texts.push_back(std::to_string(i));
        return texts;
    }();
    return String9999[Range(value, 0, Largest)];
}

std::string ToShortString(int value, bool twoDigits)
{
    // Negative values leave here too, so -5000 is written in full.
    if (value < 1'000)
        return std::to_string(value);

    const bool isMillions = value >= 1'000'000;
    const float stepsPerUnit = twoDigits ? 100.0f : 10.0f;
    const float step = (isMillions ? 1'000'000.0f : 1'000.0f) / stepsPerUnit;
    // Single precision is deliberate, although it can round the largest values up a step.
    const double steps = std::trunc(static_cast<float>(value) / step);
    return engine::FormatFixed(steps / stepsPerUnit, twoDigits ? 2 : 1) + (isMillions ? 'm' : 'k');
}

}  // namespace Int32Extender
}  // namespace library
