/*
 * Runs the life of one effect on one actor, from a pooled stack back to the pool. Applications
 * become timed items, and the effect hears only of the part of their total that fits under its
 * cap. Expiry and removal hand intensity back through Cancel; the last cancel leads to Clear,
 * which takes off the FX, and then to Release. Since the effect can call back into the stack,
 * requests made during OnApplyEffect are noted and carried out later.
 */
#include "battle/effects/effect_stack.h"

#include "battle/battle_actor.h"
#include "battle/effects/effect.h"
#include "battle/fx/hit_fx.h"
#include "engine/core/per_engine.h"
#include "engine/core/scope_exit.h"
#include "engine/core/time.h"
#include "library/utils/simple_pool.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

constexpr int PreloadedStacks = 50;
constexpr float NegligibleIntensity = 0.001f;

template <class Stack>
struct StackPool : library::SimplePool<Stack> {
    StackPool() { this->Preload(PreloadedStacks); }
};

}  // namespace

BattleActorEffects::Stack& BattleActorEffects::Stack::Open(BattleActorEffects& target, Effect& effect, HitFX* fx)
{
    Stack& stack = PerEngine<StackPool<Stack>>().Get();
    stack._target = target;
    stack._effect = effect;
    stack._fx = fx;
    stack._fxSpawnCount = fx ? fx->SpawnCount() : 0;

    target._stacks.push_back(&stack);
    // An absent mask stays absent, because the bits of this effect alone would leave out those of
    // the other stacks.
    if (target._effectTagMask)
        *target._effectTagMask |= effect.Tags().Mask();
    return stack;
}

Effect& BattleActorEffects::Stack::GetEffect() const
{
    return *_effect;
}

HitFX* BattleActorEffects::Stack::FX() const
{
    HitFX* fx = _fx.Get();
    return fx && !fx->IsUnspawned() && fx->SpawnCount() == _fxSpawnCount ? fx : nullptr;
}

float BattleActorEffects::Stack::TimeLeft() const
{
    const float left = _endTime - Time::Now();
    // A stack without items has an end time of minus infinity, and so answers -1 too.
    return left >= 0.0f ? left : -1.0f;
}

void BattleActorEffects::Stack::Apply(const Application& application, bool isStart)
{
    if (_applyDepth > 0 && _items.empty()) {
        _notedApplications.push_back(application);
        return;
    }

    const auto scope = Actor().StatsChanger();
    // Also drops the noted applications when the first one throws, so that they cannot leak into a
    // later call.
    const ScopeExit forget([this] { _notedApplications.clear(); });
    Record(application, isStart);
    for (const Application& noted : std::exchange(_notedApplications, {}))
        Record(noted, false);
    // Only the outermost call does this; a nested one still has an OnApplyEffect below it that has
    // yet to return its state.
    if (_applyDepth == 0)
        CarryOutNotedRemovals();
}

void BattleActorEffects::Stack::Record(const Application& application, bool isStart)
{
    // With a cap of 10 and a total of 8, an application of 5 hands the effect 2, while the item
    // and the total take the full 5. Past the cap the room is negative, and the effect gets 0.
    const float room = _effect->MaxIntensity() - _totalIntensity;
    const float deltaIntensity = std::max(std::min(room, application.Intensity), 0.0f);
    const ObjectHandle source(application.Source);

    {
        ++_applyDepth;
        const ScopeExit leave([this] { --_applyDepth; });
        _state =
            _effect->OnApplyEffect(Actor(), dynamic_cast<BattleActor*>(application.Source), _state, deltaIntensity,
                                   application.ForcePositionOrigin, application.ForcePositionDirectionVector, isStart);
    }
    AddElement(application.Duration, application.Intensity, source);
}

void BattleActorEffects::Stack::AddElement(float duration, float intensity, ObjectHandle source)
{
    const float stopTime = Time::Now() + duration;
    _endTime = std::max(_endTime, stopTime);
    _totalIntensity += intensity;

    // Looks for the first item that stops later, so equal stop times keep their order of arrival.
    // The expiry check reads only the front item and relies on this sorting.
    const auto place =
        std::find_if(_items.begin(), _items.end(), [stopTime](const Item& item) { return item.StopTime > stopTime; });
    _items.insert(place, {stopTime, source, intensity});
}

void BattleActorEffects::Stack::CarryOutNotedRemovals()
{
    // An end takes all items with it, so the noted sources need no pass of their own; Release
    // clears them.
    if (_isEndNoted) {
        RemoveAllElements();
        return;
    }

    // Removing a source may end the stack, and Release then changes the serial. The loop must stop
    // there, as the notes may by then belong to another use.
    const std::uint32_t serial = _serial;
    while (serial == _serial && !_notedSources.empty()) {
        const ObjectHandle source = _notedSources.back();
        _notedSources.pop_back();
        RemoveAllElements(source);
    }
}

bool BattleActorEffects::Stack::HasExpiredItem() const
{
    return !_items.empty() && _items.front().StopTime < Time::Now();
}

void BattleActorEffects::Stack::UpdateTimer()
{
    if (IsEnding()) {
        // Only a last cancel that failed leaves a stack like this.
        RemoveAllElements();
        return;
    }
    if (!HasExpiredItem())
        return;

    const auto scope = Actor().StatsChanger();
    do {
        // With a cap of 10 and items of 6 and 8, expiry of the 6 gives max(14 - 10, 0) - 6 = -2,
        // which takes the applied amount from 10 to 8. An item wholly above the cap gives 0 or
        // more, and then the effect is not called unless the stack ends.
        const float intensity = _items.front().Intensity;
        // Minus the part of this item that was applied below the cap.
        const float change = std::max(_totalIntensity - _effect->MaxIntensity(), 0.0f) - intensity;
        _items.erase(_items.begin());
        _totalIntensity -= intensity;

        // The tolerance lets a total that misses 0 by rounding still end the stack.
        const bool isEnd = _items.empty() || std::abs(_totalIntensity) < NegligibleIntensity;
        if ((change < 0.0f || isEnd) && !Cancel(std::min(change, 0.0f), isEnd))
            return;
    } while (HasExpiredItem());
}

bool BattleActorEffects::Stack::RemoveAllElements()
{
    if (_applyDepth > 0) {
        _isEndNoted = true;
        return false;
    }
    if (_phase == Phase::RemovingFX)
        return false;

    const auto scope = Actor().StatsChanger();
    // The effect has already been given its last cancel, so it does not get a second one; only the
    // FX and the release remain.
    if (_phase == Phase::LastCancel)
        Clear();
    else
        Cancel(-std::min(_totalIntensity, _effect->MaxIntensity()), true);
    return true;
}

void BattleActorEffects::Stack::RemoveAllElements(ObjectHandle source)
{
    if (_applyDepth > 0) {
        _notedSources.push_back(source);
        return;
    }
    if (IsEnding())
        return;

    float removed = 0.0f;
    for (auto item = _items.rbegin(); item != _items.rend(); ++item) {
        if (item->Source == source)
            removed += item->Intensity;
    }
    std::erase_if(_items, [source](const Item& item) { return item.Source == source; });

    const float cap = _effect->MaxIntensity();
    // Compares what is applied before and after. With a cap of 10 and a total of 14, removing 8
    // leaves 6, so the change is 6 - 10 = -4.
    const float applied = std::min(_totalIntensity, cap);
    _totalIntensity = std::max(_totalIntensity - removed, 0.0f);
    Cancel(std::min(_totalIntensity, cap) - applied, _items.empty());
}

bool BattleActorEffects::Stack::Cancel(float deltaIntensity, bool isEnd)
{
    if (isEnd)
        _phase = Phase::LastCancel;

    // An effect that is not cancellable is not told, but its stack still ends through Clear.
    if (_effect->IsCancellable()) {
        const std::uint32_t serial = _serial;
        EffectState* state = _effect->OnCancelEffect(Actor(), _state, deltaIntensity, isEnd);
        if (serial != _serial)
            return false;
        _state = state;
    }

    if (isEnd)
        Clear();
    return !isEnd;
}

void BattleActorEffects::Stack::Clear()
{
    // Released also when the effect fails, or nothing could ever end this stack.
    const ScopeExit release([this] { Release(); });
    // Set before the effect is called, so that a request to end the stack from inside OnRemoveFX
    // is turned away and Release runs once.
    _phase = Phase::RemovingFX;
    _effect->OnRemoveFX(FX(), Actor(), nullptr);
}

void BattleActorEffects::Stack::Release()
{
    if (_target) {
        std::erase(_target->_stacks, this);
        // Another stack may carry the same tag, so the bits cannot simply be taken out; the whole
        // mask is dropped.
        if (_effect->Tags().Mask() != 0)
            _target->_effectTagMask.reset();
    }

    // Open sets only the target, the effect and the FX, so the other fields must be made fit here
    // for the next use.
    _target.Reset();
    _effect.Reset();
    _state = nullptr;
    _fx.Reset();
    _items.clear();
    _endTime = -Infinity;
    _totalIntensity = 0.0f;
    ++_serial;
    _phase = Phase::Open;
    _isEndNoted = false;
    _notedSources.clear();
    PerEngine<StackPool<Stack>>().Release(*this);
}

}  // namespace battle
