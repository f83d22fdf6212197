#include "game/register.h"

#include "battle/register.h"

namespace game {

// Each is defined in the register.cpp of its folder.
void RegisterFX(engine::TypeRegistry& types);

void RegisterGame(engine::TypeRegistry& types)
{
    battle::RegisterBattle(types);
    RegisterFX(types);
}

}  // namespace game
