/*
 * Puts the target under control and orders it to attack the source of the effect. State applies
 * the control modifier once, then listens to the source's detection, stats and state; when one of
 * them changes and the target can no longer target the source, it removes the effect from the
 * target. A new source replaces the old one within the same state, and Stop undoes the
 * subscriptions, the modifier and the attack.
 */
#include "battle/effects/taunt_effect.h"

#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

class TauntEffect::State final : public EffectState {
public:
    void Start(TauntEffect& effect, BattleActor& target, BattleActor* source);
    void Update(BattleActor* source);
    void Stop();

private:
    void ForceAttack();
    void ForgetSource();
    void SourceChanged();

    Ref<TauntEffect> _effect;
    Ref<BattleActor> _target;
    Ref<BattleActor> _source;
};

void TauntEffect::State::Start(TauntEffect& effect, BattleActor& target, BattleActor* source)
{
    _effect = effect;
    _target = target;
    target.Stats().ApplyModifiers(effect._statsModifiers, 1.0f);
    // Comes last, because the attack order and the handlers that it sets up read _effect and
    // _target.
    Update(source);
}

void TauntEffect::State::Update(BattleActor* source)
{
    // Only as a member of a group can it come without a source.
    if (!source || _source == source)
        return;

    // The old source's handlers go first, so that only the current source can end the taunt.
    ForgetSource();
    _source = source;
    source->Detection().DetectionChanged().Add(*this, &State::SourceChanged);
    source->StatsChanged.Add(*this, &State::SourceChanged);
    source->StateChanged.Add(*this, &State::SourceChanged);
    ForceAttack();
}

void TauntEffect::State::Stop()
{
    ForgetSource();
    BattleActor& target = *std::exchange(_target, nullptr);
    target.Stats().CancelModifiers(_effect->_statsModifiers, 1.0f);
    const auto allowance = target.AllowControl().Once();
    target.Stop(false);
}

void TauntEffect::State::ForceAttack()
{
    // A target without actions stays controlled and merely gets no order to attack.
    if (_target->Stats().Actions().empty())
        return;
    const auto allowance = _target->AllowControl().Once();
    _target->Attack(*_source);
}

void TauntEffect::State::ForgetSource()
{
    // A source that no longer exists gives null here, and then there is nothing to unsubscribe
    // from.
    if (BattleActor* source = std::exchange(_source, nullptr).Get()) {
        source->Detection().DetectionChanged().Remove(*this, &State::SourceChanged);
        source->StatsChanged.Remove(*this, &State::SourceChanged);
        source->StateChanged.Remove(*this, &State::SourceChanged);
    }
}

void TauntEffect::State::SourceChanged()
{
    // The removal may end this very state, so nothing may follow it here.
    if (_target && _source && !_target->CanTarget(*_source, true))
        _target->Effects().RemoveAllStack(*_effect);
}

TauntEffect::TauntEffect()
{
    // Start and Stop apply and cancel these same modifiers at the same strength, so they must not
    // change in between.
    _statsModifiers.Controlled = true;
}

TauntEffect::~TauntEffect() = default;

void TauntEffect::Describe(TypeBuilder<TauntEffect>& type)
{
    type.Base<Effect>();
    type.Field("_duration", &TauntEffect::_duration);
}

float TauntEffect::GetActualIntensity(BattleActor& target, BattleActor* source, int, float)
{
    return source && target.CanTarget(*source) ? 1.0f : -1.0f;
}

EffectState* TauntEffect::OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float, Vector3,
                                        Vector3, bool isStart)
{
    if (isStart)
        return _statePool.Start(*this, target, source);
    EffectState::Cast<State>(state).Update(source);
    return state;
}

EffectState* TauntEffect::OnCancelEffect(BattleActor&, EffectState* state, float, bool isEnd)
{
    return _statePool.Cancel(state, isEnd);
}

}  // namespace battle
