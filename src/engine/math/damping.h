#pragma once

#include <algorithm>

namespace engine {

/// The critically damped spring that both SmoothDamp functions step.
struct Damping {
    Damping(float smoothTime, float deltaTime) : SmoothTime(std::max(smoothTime, 0.0001f)), DeltaTime(deltaTime) {}

    /// `offset` is how far `current` lies from where it is to come to rest.
    template <class T>
    T Step(T current, T offset, T& velocity) const
    {
        const float frequency = 2.0f / SmoothTime;
        const float x = frequency * DeltaTime;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);  // close to exp(-x)
        const T travel = (velocity + frequency * offset) * DeltaTime;
        velocity = (velocity - frequency * travel) * decay;
        return (current - offset) + (offset + travel) * decay;
    }

    float SmoothTime;
    float DeltaTime;
};

}  // namespace engine
