/*
 * Watches the carrier's action steps and adds a list of effects at a chosen step change. The first
 * application takes a State from the pool, which subscribes to the carrier's ActionStepChanged
 * event; later ones return the same state, so the first source stays in use. Stop ends the
 * subscription.
 */
#include "battle/effects/action_trigger_effect.h"

#include "battle/actions/battle_action.h"
#include "battle/battle_actor.h"
#include "battle/effects/effect_list.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

class ActionTriggerEffect::State final : public EffectState {
public:
    void Start(ActionTriggerEffect& effect, BattleActor& target, BattleActor* source)
    {
        _effect = effect;
        _target = target;
        _source = source;
        target.ActionStepChanged.Add(*this, &State::TargetActionStepChanged);
    }

    void Stop()
    {
        // Unsubscribes first, since this needs _target, which the next line clears.
        _target->ActionStepChanged.Remove(*this, &State::TargetActionStepChanged);
        _target.Reset();
    }

private:
    void TargetActionStepChanged(BattleActor& sender, BattleAction& action, ActionStep previousStep)
    {
        // action.Step() is already the new step here. By default PreExecuting to Executing adds
        // nothing and Executing to Recovering adds the effects; an action that leaves Executing
        // for another step adds none.
        const bool begins = previousStep == ActionStep::PreExecuting && action.Step() == ActionStep::Executing;
        const bool ends = previousStep == ActionStep::Executing && action.Step() == ActionStep::Recovering;
        if (_target == &sender && (_effect->_triggerBeforeExecution ? begins : ends))
            AddEffects(_effect->_sourceEffects, _target, _source);
    }

    Ref<ActionTriggerEffect> _effect;
    Ref<BattleActor> _target;
    Ref<BattleActor> _source;
};

ActionTriggerEffect::ActionTriggerEffect() = default;
ActionTriggerEffect::~ActionTriggerEffect() = default;

void ActionTriggerEffect::Describe(TypeBuilder<ActionTriggerEffect>& type)
{
    type.Base<GenericEffect>();
    type.Field("_duration", &ActionTriggerEffect::_duration);
    type.Field("_triggerBeforeExecution", &ActionTriggerEffect::_triggerBeforeExecution);
    type.Field("_sourceEffects", &ActionTriggerEffect::_sourceEffects);
}

EffectState* ActionTriggerEffect::OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float,
                                                Vector3, Vector3, bool isStart)
{
    // A repeat application makes no second subscription, so one executed action adds the list once
    // however often the effect is stacked.
    return isStart ? _statePool.Start(*this, target, source) : state;
}

EffectState* ActionTriggerEffect::OnCancelEffect(BattleActor&, EffectState* state, float, bool isEnd)
{
    return _statePool.Cancel(state, isEnd);
}

}  // namespace battle
