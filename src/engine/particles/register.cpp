/*
 * Makes the particle types known to the registry and runs ParticleSystem::UpdateAll in the frame's
 * Particles phase.
 */
#include "engine/core/engine.h"
#include "engine/data/type_registry.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"

namespace engine {

void RegisterParticles(TypeRegistry& types)
{
    types.Add<ParticleRenderer, ParticleSystem>();
    Engine::Attach(FramePhase::Particles, &ParticleSystem::UpdateAll);
}

}  // namespace engine
