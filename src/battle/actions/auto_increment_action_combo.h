#pragma once

#include "battle/actions/action_step.h"
#include "engine/scene/component.h"

namespace battle {

class AbilityAction;
class BattleAction;
class BattleActor;

/// Beside an ability, under an actor: each execution opens with the next variant of the first volley's animation.
///
/// The count deliberately never resets.
class AutoIncrementActionCombo final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AutoIncrementActionCombo>& type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void BattleActorActionStepChanged(BattleActor& sender, BattleAction& ability, ActionStep previousStep);

    engine::Ref<AbilityAction> _abilityAction;
    engine::Ref<BattleActor> _battleActor;
};

}  // namespace battle
