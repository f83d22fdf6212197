/*
 * Adds the ability, the attack and the two combo components to the type registry that the caller
 * passes in.
 */
#include "battle/actions/ability_action.h"
#include "battle/actions/attack_action.h"
#include "battle/actions/auto_increment_action_combo.h"
#include "battle/actions/combo_action.h"
#include "engine/data/type_registry.h"

namespace battle {

void RegisterActions(engine::TypeRegistry& types)
{
    types.Add<AbilityAction, AttackAction, AutoIncrementActionCombo, ComboAction>();
}

}  // namespace battle
