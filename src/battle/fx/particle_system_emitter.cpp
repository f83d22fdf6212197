/*
 * Gathers the particle systems once, at creation, and switches their emission along with the
 * component; a system added below the object later is not touched.
 */
#include "battle/fx/particle_system_emitter.h"

#include "engine/particles/particle_system.h"

namespace battle {

using namespace engine;

void ParticleSystemEmitter::OnCreate()
{
    _particleSystems = GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive);
    SetEmitting(IsEnabled());
}

void ParticleSystemEmitter::SetEmitting(bool emitting) const
{
    for (const Ref<ParticleSystem>& system : _particleSystems) {
        if (system)
            system->SetEmissionEnabled(emitting);
    }
}

}  // namespace battle
