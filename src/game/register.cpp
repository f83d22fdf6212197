/*
 * Gathers the type registration of the game behind one call. The battle layer goes first, then
 * this folder and its subfolders, all with the same registry.
 */
#include "game/register.h"

#include "battle/register.h"

namespace game {

// Each is defined in the register.cpp of its folder, and this folder's in register_root.cpp.
void RegisterRoot(engine::TypeRegistry& types);
void RegisterUnits(engine::TypeRegistry& types);
void RegisterLevel(engine::TypeRegistry& types);
void RegisterMap(engine::TypeRegistry& types);
void RegisterInput(engine::TypeRegistry& types);
void RegisterCamera(engine::TypeRegistry& types);
void RegisterFX(engine::TypeRegistry& types);
void RegisterItems(engine::TypeRegistry& types);
void RegisterUI(engine::TypeRegistry& types);
void RegisterCharacters(engine::TypeRegistry& types);
void RegisterInteractable(engine::TypeRegistry& types);

// A new folder needs both a declaration above and a call here; without the call its types never
// reach the registry by this route.
void RegisterGame(engine::TypeRegistry& types)
{
    battle::RegisterBattle(types);
    RegisterRoot(types);
    RegisterUnits(types);
    RegisterLevel(types);
    RegisterMap(types);
    RegisterInput(types);
    RegisterCamera(types);
    RegisterFX(types);
    RegisterItems(types);
    RegisterUI(types);
    RegisterCharacters(types);
    RegisterInteractable(types);
}

}  // namespace game
