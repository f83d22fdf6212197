/*
 * Records a particle system's two emission rates and its object's scale product at creation, and
 * rewrites the rates whenever the transform has changed. Both are worked out from the recorded
 * values, not the current ones, so repeated scaling doesn't compound.
 */
#include "battle/fx/particle_system_emission_scaler.h"

#include "engine/data/type_builder.h"
#include "engine/particles/particle_system.h"

namespace battle {

using namespace engine;

void ParticleSystemEmissionScaler::Describe(TypeBuilder<ParticleSystemEmissionScaler>& type)
{
    type.Expects<ParticleSystem>();
}

void ParticleSystemEmissionScaler::OnCreate()
{
    _emission = RequireComponent<ParticleSystem>();
    _startScaleArea = ScaleArea();
    _startRateOverTimeMultiplier = _emission->RateOverTime();
    _startRateOverDistanceMultiplier = _emission->RateOverDistance();
}

void ParticleSystemEmissionScaler::OnLateFrame()
{
    // An object that began flat has nothing to be measured against, and keeps its rates.
    if (!GetTransform().HasChanged() || _startScaleArea == 0.0f)
        return;
    GetTransform().ClearChanged();

    // An object that grows from scale 1 to 2 on each axis has a ratio of 8, so a rate of 10
    // becomes 80.
    const float ratio = ScaleArea() / _startScaleArea;
    _emission->SetRateOverTime(ratio * _startRateOverTimeMultiplier);
    _emission->SetRateOverDistance(ratio * _startRateOverDistanceMultiplier);
}

float ParticleSystemEmissionScaler::ScaleArea() const
{
    const Vector3 scale = GetTransform().WorldScale();
    return scale.x * scale.y * scale.z;
}

}  // namespace battle
