/*
 * Answers the event raised before its carrier's death with extra effects and, if so set, a
 * cancellation. An application that starts a stack takes a State from the pool, which subscribes
 * to PreKilled on the target and holds the number of firings left. A raise that finds a firing
 * left spends it, adds the two lists of effects and may set the cancel flag. Stop undoes the
 * subscription.
 */
#include "battle/effects/pre_kill_trigger_effect.h"

#include "battle/battle_actor.h"
#include "battle/effects/effect_list.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

class PreKillTriggerEffect::State final : public EffectState {
public:
    void Start(PreKillTriggerEffect& effect, BattleActor& target, BattleActor* source)
    {
        _effect = effect;
        _triggerEffectTarget = target;
        _triggerEffectSource = source;
        _triggerLeft = effect._maxTrigger;
        target.PreKilled.Add(*this, &State::TargetPreKilled);
    }

    void Stop()
    {
        // Unsubscribing needs the target, so the reference is emptied after it. From then on the
        // handler turns down any sender.
        _triggerEffectTarget->PreKilled.Remove(*this, &State::TargetPreKilled);
        _triggerEffectTarget.Reset();
    }

private:
    // A spent stack deliberately stays until its time is up.
    void TargetPreKilled(BattleActor& sender, Vector3, BattleActor* killer, bool& cancel)
    {
        if (_triggerEffectTarget != &sender || _triggerLeft <= 0)
            return;
        // Counted before the effects are added, so a raise that they cause finds one firing fewer.
        --_triggerLeft;

        const Ref<BattleActor> applier = _triggerEffectSource;
        AddEffects(_effect->_hitTargetEffects, sender, applier);
        AddEffects(_effect->_hitSourceEffects, killer, applier);
        // The flag is only ever set here, not cleared, so a cancellation by another handler
        // stands.
        if (_effect->_cancelKill)
            cancel = true;
    }

    Ref<PreKillTriggerEffect> _effect;
    Ref<BattleActor> _triggerEffectTarget;
    Ref<BattleActor> _triggerEffectSource;
    int _triggerLeft = 0;
};

PreKillTriggerEffect::PreKillTriggerEffect() = default;
PreKillTriggerEffect::~PreKillTriggerEffect() = default;

void PreKillTriggerEffect::Describe(TypeBuilder<PreKillTriggerEffect>& type)
{
    type.Base<GenericEffect>();
    type.Field("_duration", &PreKillTriggerEffect::_duration);
    type.Field("_maxTrigger", &PreKillTriggerEffect::_maxTrigger);
    type.Field("_cancelKill", &PreKillTriggerEffect::_cancelKill);
    type.Field("_hitTargetEffects", &PreKillTriggerEffect::_hitTargetEffects);
    type.Field("_hitSourceEffects", &PreKillTriggerEffect::_hitSourceEffects);
}

EffectState* PreKillTriggerEffect::OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float,
                                                 Vector3, Vector3, bool isStart)
{
    return isStart ? _statePool.Start(*this, target, source) : state;
}

EffectState* PreKillTriggerEffect::OnCancelEffect(BattleActor&, EffectState* state, float, bool isEnd)
{
    return _statePool.Cancel(state, isEnd);
}

}  // namespace battle
