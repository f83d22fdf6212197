#include "battle/effects/unsummon_effect.h"

#include "battle/battle_actor.h"
#include "battle/fx/battle_actor_fx.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

struct UnsummonEffect::State final : EffectState {
    bool Done = false;
};

UnsummonEffect::UnsummonEffect()
{
    _statsModifiers.Disarm = true;
    _statsModifiers.Invulnerability = true;
    _statsModifiers.Immortality = true;
}

UnsummonEffect::~UnsummonEffect() = default;

void UnsummonEffect::Describe(TypeBuilder<UnsummonEffect>& type)
{
    type.Base<Effect>();
}

EffectState* UnsummonEffect::OnApplyEffect(BattleActor& target, BattleActor*, EffectState* state, float, Vector3,
                                           Vector3, bool)
{
    // What a second application adds goes with the reset of all modifiers at the unspawn.
    target.Stats().ApplyModifiers(_statsModifiers, 1.0f);
    if (BattleActorFX* fx = target.GetBattleActorFX())
        fx->SetTargetAlphaOverride(0.0f);
    return state ? state : &_statePool.Get();
}

// The first cancel of any kind does the work. The unspawn clears the actor's effects, and so may come back here.
EffectState* UnsummonEffect::OnCancelEffect(BattleActor& target, EffectState* state, float, bool)
{
    State& unsummon = EffectState::Cast<State>(state);
    if (std::exchange(unsummon.Done, true))
        return nullptr;

    target.Stats().CancelModifiers(_statsModifiers, 1.0f);
    target.ForceUnspawn();
    unsummon.Done = false;
    _statePool.Release(unsummon);
    return nullptr;
}

}  // namespace battle
