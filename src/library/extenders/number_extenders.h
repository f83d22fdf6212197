#pragma once

#include <string>
#include <type_traits>

// The extenders are inline namespaces: `Range(value, 0, 1)` and `NumberExtender::Range(value, 0, 1)` are the same call.

namespace library {
inline namespace NumberExtender {

// Clamps for floats, doubles and ints. They are chains of comparisons, so NaN passes and a NaN bound is ignored.

template <class T>
concept Number = std::is_arithmetic_v<T>;

/// An int bound serves a float value, but a fractional bound would be cut off for an int value.
template <class Bound, class T>
concept BoundOf = Number<Bound> &&(std::is_floating_point_v<T> || std::is_integral_v<Bound>);

template <Number T, BoundOf<T> Min>
constexpr T RangeMin(T value, Min minValue)
{
    return value < static_cast<T>(minValue) ? static_cast<T>(minValue) : value;
}

template <Number T, BoundOf<T> Max>
constexpr T RangeMax(T value, Max maxValue)
{
    return value > static_cast<T>(maxValue) ? static_cast<T>(maxValue) : value;
}

/// Tests the lower bound first.
template <Number T, BoundOf<T> Min, BoundOf<T> Max>
constexpr T Range(T value, Min minValue, Max maxValue)
{
    return value < static_cast<T>(minValue) ? static_cast<T>(minValue) : RangeMax(value, maxValue);
}

}  // namespace NumberExtender

inline namespace Int32Extender {

/// Both ends included.
constexpr bool InRange(int value, int minValue, int maxValue)
{
    return minValue <= value && value <= maxValue;
}

/// The text of `value` clamped to 0..9999, from a table.
const std::string& ToStringNoAlloc(int value);

/// "999", "1.9k", "2.50m": further digits are cut off, not rounded.
std::string ToShortString(int value, bool twoDigits = false);

}  // namespace Int32Extender
}  // namespace library
