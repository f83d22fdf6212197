/*
 * Runs a repeating timer on each carrier and adds two effect lists at every tick. The first
 * application starts a pooled State, whose routine does the waiting and the adding; later ones
 * return that state, so the timer keeps its rhythm and its first source.
 */
#include "battle/effects/auto_trigger_effect.h"

#include "battle/battle_actor.h"
#include "battle/effects/effect_list.h"
#include "engine/data/type_builder.h"
#include "engine/routines/routine.h"

namespace battle {

using namespace engine;

class AutoTriggerEffect::State final : public EffectState {
public:
    void Start(AutoTriggerEffect& effect, BattleActor& target, BattleActor* source)
    {
        _timer = Routines::Start(Run(effect, target, source));
    }

    void Stop() { _timer.Stop(); }

private:
    // Takes engine references by value: the coroutine keeps them across its waits, where plain C++
    // references could outlive their objects.
    static Routine Run(Ref<AutoTriggerEffect> effect, Ref<BattleActor> target, Ref<BattleActor> source)
    {
        // With a warm-up of 2 and an interval of 5 the ticks come at 2, 7 and 12 seconds; with the
        // default of -1 they come at 0, 5 and 10.
        if (effect->_warmUp > 0.0f)
            co_await Wait(effect->_warmUp);
        // Checked after each wait, as the carrier may have been destroyed or disabled meanwhile.
        // Leaving the loop ends this timer but does not remove the effect.
        while (target && target->IsActiveAndEnabled()) {
            AddEffects(effect->_targetEffects, target, source);
            // Deliberately also for an applier that is dead or in its pool.
            AddEffects(effect->_sourceEffects, source, source);
            co_await Wait(effect->_interval);
        }
    }

    RoutineHandle _timer;
};

AutoTriggerEffect::AutoTriggerEffect() = default;
AutoTriggerEffect::~AutoTriggerEffect() = default;

void AutoTriggerEffect::Describe(TypeBuilder<AutoTriggerEffect>& type)
{
    type.Base<GenericEffect>();
    type.Field("_duration", &AutoTriggerEffect::_duration);
    type.Field("_warmUp", &AutoTriggerEffect::_warmUp);
    type.Field("_interval", &AutoTriggerEffect::_interval);
    type.Field("_targetEffects", &AutoTriggerEffect::_targetEffects);
    type.Field("_sourceEffects", &AutoTriggerEffect::_sourceEffects);
}

EffectState* AutoTriggerEffect::OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float,
                                              Vector3, Vector3, bool isStart)
{
    return isStart ? _statePool.Start(*this, target, source) : state;
}

EffectState* AutoTriggerEffect::OnCancelEffect(BattleActor&, EffectState* state, float, bool isEnd)
{
    return _statePool.Cancel(state, isEnd);
}

}  // namespace battle
