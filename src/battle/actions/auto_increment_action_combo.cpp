/*
 * Listens to the actor's step changes and raises the combo index of the ability's first spawn each
 * time that ability leaves Executing. The index starts at 1 on creation, so the first execution
 * runs with 1, the second with 2, and so on.
 */
#include "battle/actions/auto_increment_action_combo.h"

#include "battle/actions/ability_action.h"
#include "battle/battle_actor.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

void AutoIncrementActionCombo::Describe(TypeBuilder<AutoIncrementActionCombo>& type)
{
    type.Expects<AbilityAction>();
}

void AutoIncrementActionCombo::OnCreate()
{
    _abilityAction = GetComponent<AbilityAction>();
    _battleActor = GetComponentInParent<BattleActor>(Search::IncludeInactive);
    if (!_abilityAction || _abilityAction->Spawns().empty() || !_battleActor)
        Fail("The AutoIncrementActionCombo on \"{}\" needs an ability with a spawn beside it, and an actor above it",
             GetObject().Path());

    _battleActor->ActionStepChanged.Add(*this, &AutoIncrementActionCombo::BattleActorActionStepChanged);
    _abilityAction->Spawns().front().SetAnimationComboIndex(1);
}

void AutoIncrementActionCombo::OnDestroy()
{
    if (_battleActor)
        _battleActor->ActionStepChanged.Remove(*this, &AutoIncrementActionCombo::BattleActorActionStepChanged);
}

void AutoIncrementActionCombo::BattleActorActionStepChanged(BattleActor& /*sender*/, BattleAction& ability,
                                                            ActionStep previousStep)
{
    // The actor reports the steps of its other actions too, hence the identity check. Counting on
    // the way out of Executing keeps the index unchanged during an execution, and counts an
    // interrupted one as well.
    if (previousStep != ActionStep::Executing || &ability != _abilityAction.Get())
        return;
    AbilityAction::ProjectileSpawn& spawn = _abilityAction->Spawns().front();
    spawn.SetAnimationComboIndex(spawn.AnimationComboIndex() + 1);
}

}  // namespace battle
