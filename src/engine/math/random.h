#pragma once

#include "engine/math/vector.h"

#include <cstdint>

namespace engine {

/// A small generator whose sequence is the same on every platform. Neighbouring seeds give unrelated sequences.
class RandomGenerator {
public:
    explicit RandomGenerator(std::int64_t seed = 0);

    /// In [0, 1], both ends included.
    float Value();
    /// Both ends included.
    float Range(float min, float max);
    /// Leaves out `max`, and gives `min` when the two are equal.
    int Range(int min, int max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    std::uint64_t Next();

    std::uint64_t _state;
};

/// The generator that all of the game's draws share.
namespace Random {
void Seed(std::int64_t seed);
float Value();
float Range(float min, float max);
int Range(int min, int max);
Vector2 InsideUnitCircle();
Vector3 InsideUnitSphere();
Vector3 OnUnitSphere();
}  // namespace Random

}  // namespace engine
