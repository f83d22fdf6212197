/*
 * Runs a group's member effects against one shared state, which keeps each member's own state at
 * the member's index. The numbers and flags of the stack come from the first slot alone, with a
 * fallback when it holds no effect. Applying and cancelling walk the slots in order and store
 * whatever state each member returns. Cancelling a member can end the whole stack in the middle of
 * the walk, so the walk compares a serial after each member.
 */
#include "battle/effects/group_effect.h"

#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

struct GroupEffect::State final : EffectState {
    // Parallel to _effects. A slot stays null for an empty effect slot and for a member that
    // returns no state.
    std::vector<EffectState*> Members;
    std::uint32_t Serial = 0;  ///< Changes when the stack ends.

    // Overwrites every slot, so a member's first application starts from null and not from a
    // pointer of an earlier stack.
    void Start(std::size_t memberCount) { Members.assign(memberCount, nullptr); }
    // The serial only counts up and Start leaves it alone, so a copy taken before the stop still
    // differs once the state is in use again.
    void Stop() { ++Serial; }
};

GroupEffect::GroupEffect() = default;
GroupEffect::~GroupEffect() = default;

void GroupEffect::Describe(TypeBuilder<GroupEffect>& type)
{
    type.Base<GenericEffect>();
    type.Field("_effects", &GroupEffect::_effects);
}

bool GroupEffect::BeforeHit() const
{
    // MainEffect is null for an empty list and for an empty first slot; a filled later slot does
    // not step in.
    return MainEffect() ? MainEffect()->BeforeHit() : Effect::BeforeHit();
}

float GroupEffect::Intensity() const
{
    return MainEffect() ? MainEffect()->Intensity() : Effect::Intensity();
}

float GroupEffect::MaxIntensity() const
{
    return MainEffect() ? MainEffect()->MaxIntensity() : Effect::MaxIntensity();
}

bool GroupEffect::IsInstant() const
{
    return MainEffect() ? MainEffect()->IsInstant() : Effect::IsInstant();
}

float GroupEffect::Duration() const
{
    return MainEffect() ? MainEffect()->Duration() : Effect::Duration();
}

float GroupEffect::GetActualIntensity(BattleActor& target, BattleActor* source, int damage, float intensity)
{
    return MainEffect() ? MainEffect()->GetActualIntensity(target, source, damage, intensity) : intensity;
}

float GroupEffect::GetActualDuration(BattleActor& target, BattleActor* source, EffectState* state, float duration)
{
    if (!MainEffect())
        return duration;
    // The first application has no group state yet. When there is one, front() is valid because a
    // main effect implies at least one slot.
    EffectState* mainState = state ? EffectState::Cast<State>(state).Members.front() : nullptr;
    return MainEffect()->GetActualDuration(target, source, mainState, duration);
}

EffectState* GroupEffect::OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state,
                                        float deltaIntensity, Vector3 origin, Vector3 direction, bool isStart)
{
    // On a start the passed state is ignored and one with a slot for each effect is taken.
    // Otherwise the state must be the one returned earlier.
    State& group = EffectState::Cast<State>(isStart ? _statePool.Start(_effects.size()) : state);
    for (std::size_t i = 0; i < _effects.size(); ++i) {
        if (_effects[i])
            group.Members[i] = _effects[i]->OnApplyEffect(target, source, group.Members[i], deltaIntensity, origin,
                                                          direction, isStart);
    }
    return &group;
}

EffectState* GroupEffect::OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd)
{
    State& group = EffectState::Cast<State>(state);
    const std::uint32_t serial = group.Serial;
    for (std::size_t i = 0; i < _effects.size(); ++i) {
        if (!_effects[i])
            continue;
        EffectState* member = _effects[i]->OnCancelEffect(target, group.Members[i], deltaIntensity, isEnd);
        // The member has brought about the end of the stack, which has cancelled them all.
        if (group.Serial != serial)
            return nullptr;
        // Stored only after the serial check, since the state may no longer belong to this stack.
        group.Members[i] = member;
    }
    return _statePool.Cancel(state, isEnd);
}

}  // namespace battle
