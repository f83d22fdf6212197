#include "battle/actions/attack_action.h"
#include "engine/data/type_registry.h"

namespace battle {

void RegisterActions(engine::TypeRegistry& types)
{
    types.Add<AttackAction>();
}

}  // namespace battle
