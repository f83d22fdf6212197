/*
 * Registers the battle layer's types by calling one function for each group, after those of the
 * backend below it.
 */
#include "battle/register.h"

#include "backend/register.h"

namespace battle {

// Each is defined in the register.cpp of its folder.
void RegisterCharacterAnimations(engine::TypeRegistry& types);
// These declarations stand in for headers, so a changed name or signature must be changed here
// too, or the program no longer links.
void RegisterActors(engine::TypeRegistry& types);
void RegisterAI(engine::TypeRegistry& types);
void RegisterEffects(engine::TypeRegistry& types);
void RegisterFX(engine::TypeRegistry& types);
void RegisterHits(engine::TypeRegistry& types);
void RegisterActions(engine::TypeRegistry& types);
void RegisterProjectiles(engine::TypeRegistry& types);
void RegisterUI(engine::TypeRegistry& types);

void RegisterBattle(engine::TypeRegistry& types)
{
    backend::RegisterBackend(types);
    RegisterActors(types);
    RegisterAI(types);
    RegisterEffects(types);
    RegisterFX(types);
    RegisterHits(types);
    RegisterCharacterAnimations(types);
    RegisterActions(types);
    RegisterProjectiles(types);
    RegisterUI(types);
}

}  // namespace battle
