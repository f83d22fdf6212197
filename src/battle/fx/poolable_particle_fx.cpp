/*
 * Looks up the particle system once, at creation, and from then on hands out that stored
 * reference.
 */
#include "battle/fx/poolable_particle_fx.h"

#include "engine/particles/particle_system.h"

namespace battle {

engine::ParticleSystem* PoolableParticleFX::GetParticleSystem() const
{
    return _particleSystem.Get();
}

void PoolableParticleFX::OnCreate()
{
    _particleSystem = GetComponent<engine::ParticleSystem>();
}

}  // namespace battle
