/*
 * Mixes running colour flashes into a base colour. Add records a flash with its start time, and
 * GetColor drops the expired ones and weighs the rest by their curves.
 */
#include "library/fx/color_blender.h"

#include "engine/core/error.h"
#include "engine/core/time.h"

namespace library {

using namespace engine;

namespace {

constexpr float MinTotalWeight = 0.001f;

}  // namespace

void ColorBlender::Add(const Curve& curve, Color color, float duration)
{
    if (curve.IsEmpty())
        Fail("a flash needs a curve with at least one key");
    const float clipLength = curve.Keys().back().Time;
    // Only the curve's address is kept, so the curve has to outlive the flash.
    _colorStates.push_back({&curve, color, clipLength, duration > 0.0f ? duration : clipLength, Time::Now()});
}

Color ColorBlender::GetColor(Color colorIn)
{
    const float now = Time::Now();
    std::erase_if(_colorStates, [now](const ColorState& state) { return now - state.StartTime > state.Duration; });

    float alpha = colorIn.a;
    float sum = 0.0f;
    for (auto state = _colorStates.rbegin(); state != _colorStates.rend(); ++state) {
        const float weight = state->Evaluate(now - state->StartTime);
        sum += weight;
        alpha = alpha > weight ? alpha : weight;
    }
    // The weights set each flash's share of the added colour: 0.2 and 0.6 become 0.25 and 0.75. A
    // lone flash is added in full, and its strength shows in the alpha alone. Sums near 0 would
    // make the division unstable.
    if (sum >= MinTotalWeight) {
        for (const ColorState& state : _colorStates)
            colorIn = colorIn + state.Color * (state.Evaluate(now - state.StartTime) / sum);
    }
    colorIn.a = alpha;
    return colorIn;
}

float ColorBlender::ColorState::Evaluate(float time) const
{
    // Stretches the curve over the duration: 1 s into a 2 s flash, a 0.5 s curve is read at 0.25
    // s.
    return Curve->Evaluate(Duration > 0.0f ? Clamp01(time / Duration) * ClipLength : ClipLength);
}

}  // namespace library
