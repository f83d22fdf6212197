#pragma once

#include <string>

namespace engine {

/// A fixed number of decimals after a ".", halves rounding away from zero.
std::string FormatFixed(double value, int decimals = 0);

/// As FormatFixed, with a "," between groups of three digits.
std::string FormatGrouped(double value, int decimals = 0);

}  // namespace engine
