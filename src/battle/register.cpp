#include "battle/register.h"

#include "backend/register.h"

namespace battle {

// Each is defined in the register.cpp of its folder.

void RegisterBattle(engine::TypeRegistry& types)
{
    backend::RegisterBackend(types);
}

}  // namespace battle
