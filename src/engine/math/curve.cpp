/*
 * Turns a time into a value or a colour by blending between neighbouring keys. The constructors
 * sort the keys once, and both Evaluate functions count on that order for a binary search that
 * finds the first key later than the time; the key before it opens the segment.
 */
#include "engine/math/curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Key> keys, bool repeats) : _keys(std::move(keys)), _repeats(repeats)
{
    // Stable, so of several keys at one time the last one given takes over from that moment.
    std::ranges::stable_sort(_keys, {}, &Key::Time);
}

Curve Curve::Constant(float value)
{
    return Curve({Key{0.0f, value}});
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue)
{
    const float slope = endTime != startTime ? (endValue - startValue) / (endTime - startTime) : 0.0f;
    return Curve({Key{startTime, startValue, slope, slope}, Key{endTime, endValue, slope, slope}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue)
{
    return Curve({Key{startTime, startValue}, Key{endTime, endValue}});
}

float Curve::Evaluate(float time) const
{
    if (_keys.empty())
        return 0.0f;
    const float length = _keys.back().Time - _keys.front().Time;
    if (_repeats && length > 0.0f)
        time = _keys.front().Time + Repeat(time - _keys.front().Time, length);

    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::Time);
    if (next == _keys.begin())
        return next->Value;
    const Key& from = *(next - 1);
    // The end is tested first because there is no next key to read a slope from.
    if (next == _keys.end() || std::isinf(from.OutSlope) || std::isinf(next->InSlope))
        return from.Value;

    const float span = next->Time - from.Time;
    const float t = (time - from.Time) / span;
    const float rest = 1.0f - t;
    // The two slope terms of the Hermite form. Keys (0, 0) and (1, 1) with slopes of 1 give at t =
    // 0.25 a bend of 0.09375 on top of the eased 0.15625: 0.25, a straight line.
    const float bend = span * t * rest * (from.OutSlope * rest - next->InSlope * t);
    return LerpUnclamped(from.Value, next->Value, t * t * (3.0f - 2.0f * t)) + bend;
}

Gradient::Gradient(std::vector<Key> keys) : _keys(std::move(keys))
{
    std::ranges::stable_sort(_keys, {}, &Key::Time);
}

Color Gradient::Evaluate(float time) const
{
    if (_keys.empty())
        return Colors::White;
    const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::Time);
    if (next == _keys.begin())
        return next->Value;
    const Key& from = *(next - 1);
    return next == _keys.end() ? from.Value : Lerp(from.Value, next->Value, InverseLerp(from.Time, next->Time, time));
}

}  // namespace engine
