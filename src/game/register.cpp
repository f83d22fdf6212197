#include "game/register.h"

#include "battle/register.h"

namespace game {

// Each is defined in the register.cpp of its folder.

void RegisterGame(engine::TypeRegistry& types)
{
    battle::RegisterBattle(types);
}

}  // namespace game
