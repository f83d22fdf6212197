/*
 * Draws repeatable random numbers from a single 64-bit counter. Every draw goes through Next, so
 * the order and number of calls decide what later calls return. The functions in Random forward to
 * one shared generator, and Seed replaces it whole, which restarts its sequence.
 */
#include "engine/math/random.h"

#include "engine/core/per_engine.h"

namespace engine {

RandomGenerator::RandomGenerator(std::int64_t seed) : _state(static_cast<std::uint64_t>(seed)) {}

// SplitMix64: a counter run through a strong mixer, so even the first draw depends on every bit of the seed.
std::uint64_t RandomGenerator::Next()
{
    std::uint64_t bits = _state += 0x9E3779B97F4A7C15u;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9u;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EBu;
    return bits ^ bits >> 31;
}

float RandomGenerator::Value()
{
    // The largest 24-bit number, which a float holds exactly; 24 set bits therefore give exactly
    // 1.
    constexpr float Largest = (1 << 24) - 1;
    return static_cast<float>(Next() >> 40) / Largest;
}

float RandomGenerator::Range(float min, float max)
{
    const float value = LerpUnclamped(min, max, Value());
    // Rounding in the blend could step past an end. The bounds may come in either order.
    return min <= max ? Clamp(value, min, max) : Clamp(value, max, min);
}

int RandomGenerator::Range(int min, int max)
{
    // 64 bits wide, since the distance between two ints can overflow an int.
    const std::int64_t span = std::int64_t{max} - min;
    if (span == 0)
        return min;
    const auto steps = static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(std::abs(span)));
    // Reversed bounds count downwards: Range(5, 2) gives 5, 4 or 3.
    return static_cast<int>(span > 0 ? min + steps : min - steps);
}

Vector2 RandomGenerator::InsideUnitCircle()
{
    // Area grows with the square of the radius, so without the root the points would crowd around
    // the centre.
    const float radius = std::sqrt(Value());
    const float angle = Value() * 2.0f * Pi;
    return Vector2(std::cos(angle), std::sin(angle)) * radius;
}

Vector3 RandomGenerator::InsideUnitSphere()
{
    // The cube root does the same for volume. The radius is drawn before the direction, and
    // swapping them would change the sequence.
    const float radius = std::cbrt(Value());
    return OnUnitSphere() * radius;
}

Vector3 RandomGenerator::OnUnitSphere()
{
    // Slices of equal height cover equal areas of a sphere, so an even height spreads the points
    // evenly. Range keeps it within [-1, 1] and the root below real.
    const float height = Range(-1.0f, 1.0f);
    const float angle = Value() * 2.0f * Pi;
    const float radius = std::sqrt(1.0f - height * height);
    return {std::cos(angle) * radius, height, std::sin(angle) * radius};
}

namespace Random {
namespace {

RandomGenerator& Shared()
{
    return PerEngine<RandomGenerator>();
}

}  // namespace

void Seed(std::int64_t seed)
{
    Shared() = RandomGenerator(seed);
}
float Value()
{
    return Shared().Value();
}
float Range(float min, float max)
{
    return Shared().Range(min, max);
}
int Range(int min, int max)
{
    return Shared().Range(min, max);
}
Vector2 InsideUnitCircle()
{
    return Shared().InsideUnitCircle();
}
Vector3 InsideUnitSphere()
{
    return Shared().InsideUnitSphere();
}
Vector3 OnUnitSphere()
{
    return Shared().OnUnitSphere();
}

}  // namespace Random
}  // namespace engine
