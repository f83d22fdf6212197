#pragma once

#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace battle {

/// Keeps the emission rates of its object's particle system in proportion to the object's volume, as measured against
/// the scale at creation. Give that system the Shape scaling.
class ParticleSystemEmissionScaler final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ParticleSystemEmissionScaler>& type);

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    float ScaleArea() const;

    engine::Ref<engine::ParticleSystem> _emission;
    float _startScaleArea = 0.0f;
    float _startRateOverTimeMultiplier = 0.0f;
    float _startRateOverDistanceMultiplier = 0.0f;
};

}  // namespace battle
