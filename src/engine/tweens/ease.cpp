#include "engine/tweens/ease.h"

#include "engine/math/scalar.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

float Sine(float t)
{
    return 1.0f - std::cos(t * Pi * 0.5f);
}

template <int Exponent>
float Power(float t)
{
    return std::pow(t, static_cast<float>(Exponent));
}

float Expo(float t)
{
    return std::exp2(10.0f * (t - 1.0f));
}
float Circ(float t)
{
    return 1.0f - std::sqrt(1.0f - t * t);
}

float Elastic(float t)
{
    constexpr float Period = 0.3f;
    return Expo(t) * std::cos((1.0f - t) * 2.0f * Pi / Period);
}

float Back(float t)
{
    constexpr float Pull = 1.70158f;  // overshoots by a tenth
    return t * t * ((Pull + 1.0f) * t - Pull);
}

float Bounce(float t)
{
    // Half a parabola and three whole ones, each half as long as the one before.
    float time = (1.0f - t) * 2.75f;
    float halfWidth = 1.0f;
    for (int arc = 0; arc < 3 && time > halfWidth; ++arc) {
        time -= halfWidth * 1.5f;
        halfWidth *= 0.5f;
    }
    return halfWidth * halfWidth - time * time;
}

/// The "In" form of each family, in the order of Ease. The other two forms are mirror images of it.
constexpr std::array<float (*)(float), 10> Families{Sine, Power<2>, Power<3>, Power<4>, Power<5>,
                                                    Expo, Circ,     Elastic,  Back,     Bounce};

float Flash(float t, int flashes)
{
    flashes = std::max(flashes, 1);
    const float position = Clamp01(t) * static_cast<float>(flashes);
    const float run = std::min(std::floor(position), static_cast<float>(flashes - 1));
    const float along = position - run;
    return FloorToInt(run) % 2 == 0 ? along : 1.0f - along;
}

}  // namespace

float Evaluate(Ease ease, float t, int flashes)
{
    if (ease == Ease::Flash)
        return Flash(t, flashes);
    if (ease == Ease::Linear || t <= 0.0f || t >= 1.0f)
        return Clamp01(t);

    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto easeIn = Families.at(index / 3);
    switch (index % 3) {
    case 0: return easeIn(t);
    case 1: return 1.0f - easeIn(1.0f - t);
    default: return t < 0.5f ? 0.5f * easeIn(2.0f * t) : 1.0f - 0.5f * easeIn(2.0f - 2.0f * t);
    }
}

}  // namespace engine
