/*
 * Keeps the lasting effects on an actor as a list of stacks, looked up by effect. Add resolves
 * intensity and duration, then applies an instant effect on the spot or opens or refreshes a
 * stack; OnFrame ticks the stacks at a fixed interval, and the removal methods end them. Passives
 * go through the same Add, when the actor spawns or when a level changes. Ending a stack can
 * shorten the list, so the loops that may end one walk by index.
 */
#include "battle/battle_actor_effects.h"

#include "battle/actions/battle_action.h"
#include "battle/battle_actor.h"
#include "battle/battle_actor_stats.h"
#include "battle/battle_resources.h"
#include "battle/effects/effect.h"
#include "battle/effects/effect_stack.h"
#include "battle/effects/effect_tag.h"
#include "battle/effects/passive.h"
#include "battle/effects/passive_info.h"
#include "battle/fx/hit_fx.h"
#include "engine/core/error.h"
#include "engine/core/time.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

// An instant effect leaves no stack: its visuals are added and removed at once. With an intensity
// of 15 and a maximum of 10, 10 is applied and -15 is passed to the cancel.
void ApplyInstant(Effect& effect, BattleActor& target, BattleActor* source, float intensity, Vector3 forceOrigin,
                  Vector3 forceDirection)
{
    const auto scope = target.StatsChanger();
    EffectState* state = effect.OnApplyEffect(target, source, nullptr, std::min(intensity, effect.MaxIntensity()),
                                              forceOrigin, forceDirection, true);
    effect.OnRemoveFX(effect.OnAddFX(target, source), target, source);
    // Deliberately the uncapped intensity.
    if (effect.IsCancellable())
        effect.OnCancelEffect(target, state, -intensity, true);
}

}  // namespace

BattleActor& BattleActorEffects::GetBattleActor() const
{
    // Found on first use, since the actor may wake before this component.
    if (!_battleActor.IsSet())
        _battleActor = RequireComponent<BattleActor>();
    return *_battleActor;
}

void BattleActorEffects::OnEnable()
{
    _updateTimeLeft = EffectUpdateInterval;
}

void BattleActorEffects::OnFrame()
{
    _updateTimeLeft -= Time::Delta();
    if (_updateTimeLeft > 0.0f)
        return;

    // The stack that moves into the place of one that ends waits for the next tick.
    for (std::size_t i = 0; i < _stacks.size(); ++i)
        _stacks[i]->UpdateTimer();
    // Adding keeps the overshoot, so ticks do not drift. A late frame still gives one tick, and
    // the rest follow in later frames.
    _updateTimeLeft += EffectUpdateInterval;
}

bool BattleActorEffects::Add(Effect& effect, Object* source, float intensity, float duration, int damage,
                             Vector3 forcePositionOrigin, Vector3 forcePositionDirectionVector)
{
    return Add(EffectInfo(&effect, intensity, duration), source, damage, forcePositionOrigin,
               forcePositionDirectionVector);
}

bool BattleActorEffects::Add(EffectInfo effectInfo, Object* source, int damage, Vector3 forcePositionOrigin,
                             Vector3 forcePositionDirectionVector)
{
    if (!effectInfo.GetEffect())
        Fail("An entry without an effect was added to '{}'", GetObject().Path());
    Effect& effect = *effectInfo.GetEffect();
    BattleActor& target = GetBattleActor();
    auto* sourceActor = dynamic_cast<BattleActor*>(source);

    // A value set on the effect itself wins over the one in the entry: an effect with 5 ignores an
    // entry that asks for 8.
    const float askedIntensity = effect.Intensity() > 0.0f ? effect.Intensity() : effectInfo.Intensity();
    const float askedDuration = effect.Duration() > 0.0f ? effect.Duration() : effectInfo.Duration();

    const float intensity = effect.GetActualIntensity(target, sourceActor, damage, askedIntensity);
    // The effect has the last word on the amount; zero or less refuses it before a stack is opened
    // or visuals are added.
    if (intensity <= 0.0f)
        return false;
    if (effect.IsInstant()) {
        ApplyInstant(effect, target, sourceActor, intensity, forcePositionOrigin, forcePositionDirectionVector);
        return true;
    }

    // Looked up before the duration, which may depend on the state of a stack that is already
    // there.
    Stack* stack = GetStack(effect);
    const float duration =
        effect.GetActualDuration(target, sourceActor, stack ? stack->State() : nullptr, askedDuration);
    if (duration <= 0.0f)
        return false;

    const bool isNew = !stack;
    if (isNew)
        stack = &Stack::Open(*this, effect, effect.OnAddFX(target, sourceActor));
    stack->Apply({intensity, duration, source, forcePositionOrigin, forcePositionDirectionVector}, isNew);
    return true;
}

// A stack that is ending does not count, so adding the same effect at that moment opens a fresh
// one.
BattleActorEffects::Stack* BattleActorEffects::GetStack(const Effect& effect) const
{
    for (Stack* stack : _stacks) {
        if (&stack->GetEffect() == &effect && !stack->IsEnding())
            return stack;
    }
    return nullptr;
}

bool BattleActorEffects::Remove(const Effect& effect, const Object* source)
{
    // For an actor that is not alive nothing is removed here; Clear has no such condition.
    Stack* stack = GetBattleActor().IsAlive() ? GetStack(effect) : nullptr;
    if (!stack)
        return false;

    const auto scope = GetBattleActor().StatsChanger();
    stack->RemoveAllElements(ObjectHandle(source));
    return true;
}

bool BattleActorEffects::RemoveAllStack(const Effect& effect)
{
    Stack* stack = GetBattleActor().IsAlive() ? GetStack(effect) : nullptr;
    if (!stack)
        return false;

    stack->RemoveAllElements();
    return true;
}

void BattleActorEffects::RemoveAllStack(std::uint32_t mask)
{
    for (std::size_t i = 0; i < _stacks.size();) {
        Stack& stack = *_stacks[i];
        const bool hasEnded = (stack.GetEffect().Tags().Mask() & mask) != 0 && stack.RemoveAllElements();
        // The end of one stack can take others with it, so the walk starts over.
        i = hasEnded ? 0 : i + 1;
    }
}

void BattleActorEffects::Clear(bool characterUnspawn)
{
    for (std::size_t i = _stacks.size(); i-- > 0;) {
        // Ending a stack can take others with it. If the end at index 2 leaves one stack of three,
        // index 1 is skipped and 0 is still handled.
        if (i >= _stacks.size())
            continue;
        Stack& stack = *_stacks[i];
        // The visuals are detached first, so that they do not hang on the object of an actor that
        // unspawns.
        if (HitFX* fx = characterUnspawn ? stack.FX() : nullptr)
            fx->GetTransform().SetParent(nullptr);
        stack.RemoveAllElements();
    }
    // Comes last, so that whatever the ending stacks do to the modifiers is covered too.
    GetBattleActor().Stats().ResetModifiers();
}

bool BattleActorEffects::Contains(const Effect& effect, const BattleActor*) const
{
    return GetStack(effect) != nullptr;
}

float BattleActorEffects::GetTimeLeft(const Effect& effect, const BattleActor*) const
{
    const Stack* stack = GetStack(effect);
    return stack ? stack->TimeLeft() : -1.0f;
}

std::uint32_t BattleActorEffects::GetTagMask() const
{
    if (!_effectTagMask) {
        _effectTagMask = 0;
        for (const Stack* stack : _stacks)
            *_effectTagMask |= stack->GetEffect().Tags().Mask();
    }

    // Only the stacks' part is cached. The running action and fatigue are added to a copy, since
    // they can change without any stack changing.
    std::uint32_t mask = *_effectTagMask;
    const BattleActor& actor = GetBattleActor();
    if (actor.IsExecutingAction())
        mask |= actor.CurrentAction()->ExecutionEffectTagsMask();
    if (actor.IsFatigued()) {
        if (const Ref<EffectTag> fatigue = BattleResources::Instance().FatigueEffectTag())
            mask |= fatigue->ID();
    }
    return mask;
}

void BattleActorEffects::ApplyPassive()
{
    BattleActor& actor = GetBattleActor();
    if (actor.State() != BattleActorState::Spawning || !GetObject().IsActiveInHierarchy())
        return;

    const auto scope = actor.StatsChanger();
    Clear(false);
    const std::vector<PassiveInfo>& passives = actor.Stats().Passives;
    // Indexed, with the size read anew, so that an Add that lengthens the list does not invalidate
    // the walk.
    for (std::size_t i = 0; i < passives.size(); ++i) {
        if (!passives[i].IsEmpty())
            Add(passives[i].GetEffectInfo(), this);
    }
}

void BattleActorEffects::SetPassiveLevel(Passive& passive, int level)
{
    std::vector<PassiveInfo>& passives = GetBattleActor().Stats().Passives;
    const auto held = std::find_if(passives.begin(), passives.end(),
                                   [&passive](const PassiveInfo& info) { return info.GetPassive() == &passive; });
    PassiveInfo changed = held != passives.end() ? *held : PassiveInfo(passive);
    changed.SetLevel(level);

    if (held == passives.end()) {
        Add(changed.GetEffectInfo(), nullptr);
        passives.push_back(changed);
        return;
    }

    // An index survives Add, which could make the vector reallocate and leave the iterator
    // dangling.
    const int index = static_cast<int>(held - passives.begin());
    const EffectInfo before = held->GetEffectInfo();
    // The level of an effect that cannot be cancelled is not lowered; the held entry stays as it
    // was.
    if (level < held->Level() && before.GetEffect() && !before.GetEffect()->IsCancellable())
        return;

    const EffectInfo after = changed.GetEffectInfo();
    // Only the difference is added: a rise from intensity 10 to 15 asks for 5 more.
    Add(EffectInfo(after.GetEffect(), after.Intensity() - before.Intensity(), EffectInfo::NotSupplied), this);
    At(passives, index) = changed;
}

}  // namespace battle
