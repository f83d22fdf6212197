/*
 * Passes one TypeRegistry through the registration function of each engine folder, from rendering
 * to audio. A folder added to the engine needs both a declaration here and a call in
 * RegisterEngine, or its types stay unknown to the registry.
 */
#include "engine/register.h"

namespace engine {

// Each is defined in the register.cpp of its folder.
void RegisterAudio(TypeRegistry& types);
void RegisterPlatform(TypeRegistry& types);
void RegisterParticles(TypeRegistry& types);
void RegisterAnimation(TypeRegistry& types);
void RegisterPhysics(TypeRegistry& types);
void RegisterRendering(TypeRegistry& types);
void RegisterNavigation(TypeRegistry& types);
void RegisterText(TypeRegistry& types);
void RegisterUI(TypeRegistry& types);

void RegisterEngine(TypeRegistry& types)
{
    RegisterRendering(types);
    RegisterNavigation(types);
    RegisterText(types);
    RegisterUI(types);
    RegisterAnimation(types);
    RegisterParticles(types);
    RegisterPhysics(types);
    RegisterPlatform(types);
    RegisterAudio(types);
}

}  // namespace engine
