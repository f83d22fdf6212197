/*
 * Implements the handles through which callers set up and steer tweens, and the factories that
 * create them. A handle holds only a weak pointer, so its methods go through IfAlive and change
 * the shared TweenState; the runner, or the sequence that took the tween in, owns that state.
 * Factories add a state to the engine's TweenRunner and return at once, which leaves time to chain
 * settings before the first update. A sequence is a state without an Apply function, whose Items
 * are placed on its timeline by Insert, the step that the other adding methods end in.
 */
#include "engine/tweens/tween.h"

#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/scene/transform.h"
#include "engine/tweens/tween_runner.h"

#include <algorithm>

namespace engine {
namespace {

/// Calls `change` unless the tween has ended, and keeps the state alive meanwhile.
template <class Change>
void IfAlive(const std::weak_ptr<TweenState>& handle, Change change)
{
    if (const std::shared_ptr<TweenState> state = handle.lock(); state && state->IsAlive())
        change(*state);
}

int KillRunning(const Object* target)
{
    // A null target selects the tweens of all targets. Kill callbacks may start or end other
    // tweens meanwhile, as ForEachRunning works on a snapshot.
    return PerEngine<TweenRunner>().ForEachRunning(target, [](TweenState& tween) { tween.Kill(); });
}

}  // namespace

Tween Tween::SetEase(Ease ease) const
{
    IfAlive(_state, [&](TweenState& state) { state.Easing = ease; });
    return *this;
}

Tween Tween::SetEase(Ease ease, int flashes) const
{
    if (flashes < 1)
        Fail("A flash ease needs at least one flash, not {}", flashes);
    IfAlive(_state, [&](TweenState& state) {
        state.Easing = ease;
        state.Flashes = flashes;
    });
    return *this;
}

Tween Tween::SetEase(const Curve& curve) const
{
    // Show uses a curve that is not empty in place of Easing.
    IfAlive(_state, [&](TweenState& state) { state.EasingCurve = curve; });
    return *this;
}

Tween Tween::SetDelay(float seconds) const
{
    // Insert copies the delay into the item's start, so changing it on a tween that is already in
    // a sequence does not move it.
    IfAlive(_state, [&](TweenState& state) { state.Delay = std::max(seconds, 0.0f); });
    return *this;
}

Tween Tween::SetLoops(int legs, LoopType type) const
{
    IfAlive(_state, [&](TweenState& state) {
        // Zero legs would give a total duration of zero, so they count as one. A negative count
        // makes the total infinite.
        state.Legs = legs != 0 ? legs : 1;
        state.Loop = type;
    });
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const
{
    IfAlive(_state, [&](TweenState& state) { state.IsUnscaled = unscaled; });
    return *this;
}

Tween Tween::OnUpdate(Callback callback) const
{
    IfAlive(_state, [&](TweenState& state) { state.Updated = std::move(callback); });
    return *this;
}

Tween Tween::OnComplete(Callback callback) const
{
    IfAlive(_state, [&](TweenState& state) { state.Completed = std::move(callback); });
    return *this;
}

Tween Tween::OnKill(Callback callback) const
{
    IfAlive(_state, [&](TweenState& state) { state.Killed = std::move(callback); });
    return *this;
}

bool Tween::IsActive() const
{
    const std::shared_ptr<TweenState> state = _state.lock();
    return state && state->IsAlive();
}

void Tween::Kill() const
{
    IfAlive(_state, [](TweenState& state) { state.Kill(); });
}

void Tween::Complete() const
{
    IfAlive(_state, [](TweenState& state) {
        // An endless tween has no last moment that Finish could seek to.
        if (state.Legs > 0)
            state.Finish();
    });
}

void Tween::Pause() const
{
    IfAlive(_state, [](TweenState& state) {
        // The runner passes over tweens in a sequence, and the sequence seeks them without looking
        // at IsPaused, so the flag would have no effect.
        if (state.IsInSequence)
            Fail("Pause the sequence that holds this tween, not the tween");
        state.IsPaused = true;
    });
}

void Tween::Restart() const
{
    IfAlive(_state, [](TweenState& state) {
        // The sequence remembers in Item::Position where it last put this tween, and a restart
        // from outside would make that wrong.
        if (state.IsInSequence)
            Fail("Restart the sequence that holds this tween, not the tween");
        state.Restart();
    });
}

Sequence Sequence::Append(const Tween& tween) const
{
    // With A of 1 s appended, B of 2 s joined and C appended, A and B start at 0 and C at 2,
    // because Duration is by then the end of the longest item.
    IfAlive(_state, [](TweenState& state) { state.LastAppendTime = state.Duration; });
    return Join(tween);
}

Sequence Sequence::Join(const Tween& tween) const
{
    IfAlive(_state, [&](TweenState& state) { Insert(state.LastAppendTime, tween); });
    return *this;
}

Sequence Sequence::Insert(float time, const Tween& tween) const
{
    // Locked before the check, so that an active tween's state is certain to be non-null and stays
    // alive to the end.
    const std::shared_ptr<TweenState> inner = tween._state.lock();
    if (!tween.IsActive())
        return *this;
    // An endless tween would make the sequence's duration infinite, and a tween with two owners
    // would be sought to two positions.
    if (inner->Legs < 0 || inner->IsInSequence || inner == _state.lock())
        Fail("A sequence cannot hold itself, an endless tween, or a tween of another sequence");

    IfAlive(_state, [&](TweenState& state) {
        // The delay becomes part of the start: a tween of two 1 s legs with a delay of 0.5,
        // inserted at 2, starts at 2.5 and stretches the sequence to 4.5. The length is read now,
        // so loops set on the tween afterwards do not stretch it.
        const float start = time + inner->Delay;
        inner->IsInSequence = true;
        // The upper bound puts an item after those with the same start, so ties play in the order
        // they were added.
        state.Items.insert(std::ranges::upper_bound(state.Items, start, {}, &TweenState::Item::Start), {start, inner});
        state.Duration = std::max(state.Duration, start + inner->TotalDuration());
    });
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const
{
    IfAlive(_state, [&](TweenState& state) {
        // A Join after the interval starts together with the gap, an Append after its end.
        state.LastAppendTime = state.Duration;
        state.Duration += std::max(seconds, 0.0f);
    });
    return *this;
}

Sequence Sequence::AppendCallback(Callback callback) const
{
    // LastAppendTime stays as it is, so a Join after the callback still starts with what was
    // appended before it.
    IfAlive(_state, [&](TweenState& state) { InsertCallback(state.Duration, std::move(callback)); });
    return *this;
}

Sequence Sequence::InsertCallback(float time, Callback callback) const
{
    IfAlive(_state, [&](TweenState& state) {
        // The call is an empty sequence of zero length, and runs as its completion when the
        // timeline passes it going forward. IfAlive has just checked the target, so Find has
        // something to give.
        Insert(time, Tweens::MakeSequence(*state.Target.Find()).OnComplete(std::move(callback)));
    });
    return *this;
}

namespace Tweens {

Tween Progress(const Object& target, float duration, ApplyFunction apply, Tween::Callback begin)
{
    const std::shared_ptr<TweenState> state = PerEngine<TweenRunner>().Add(target, duration);
    state->Apply = std::move(apply);
    state->Begin = std::move(begin);
    return Tween(state);
}

Tween Move(Transform& target, Vector3 end, float duration)
{
    // The functions may hold the transform by reference because it is also the tween's target:
    // Show checks that the target is alive before it applies a value.
    return To(
        target, [&target] { return target.Position(); }, [&target](Vector3 value) { target.SetPosition(value); }, end,
        duration);
}

Tween LocalMove(Transform& target, Vector3 end, float duration)
{
    return To(
        target, [&target] { return target.LocalPosition(); },
        [&target](Vector3 value) { target.SetLocalPosition(value); }, end, duration);
}

Tween Rotate(Transform& target, Quaternion end, float duration)
{
    return To(
        target, [&target] { return target.Rotation(); }, [&target](Quaternion value) { target.SetRotation(value); },
        end, duration);
}

Tween LocalRotate(Transform& target, Quaternion end, float duration)
{
    return To(
        target, [&target] { return target.LocalRotation(); },
        [&target](Quaternion value) { target.SetLocalRotation(value); }, end, duration);
}

Tween Scale(Transform& target, Vector3 end, float duration)
{
    return To(
        target, [&target] { return target.LocalScale(); }, [&target](Vector3 value) { target.SetLocalScale(value); },
        end, duration);
}

Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato, float elasticity)
{
    // A whole number of swings, at least one: 10 a second over 0.25 s gives 2.
    const float swings = std::max(1.0f, std::floor(static_cast<float>(vibrato) * duration));
    // As in To, the start is read at the first apply, which follows the beginning at once.
    const auto apply = [=, &target, start = Vector3(), hasStart = false](float t) mutable {
        if (!std::exchange(hasStart, true))
            start = target.LocalScale();
        // The fade is scaled so that the first swing reaches the whole punch.
        const float swing = std::sin(t * swings * Pi) * std::min(1.0f, (1.0f - t) / (1.0f - 0.5f / swings));
        // With two swings the first peak, at t = 0.25, has a fade of 0.75 / 0.75 = 1, and the
        // second, at 0.75, one of 0.25 / 0.75, so it reaches a third of the punch on the other
        // side, times the elasticity. At t = 1 the fade is 0, which leaves exactly the start.
        target.SetLocalScale(start + punch * (swing < 0.0f ? swing * Clamp01(elasticity) : swing));
    };
    // The default OutQuad would crowd the swings together at the beginning.
    return Progress(target, duration, apply).SetEase(Ease::Linear);
}

Sequence MakeSequence(const Object& target)
{
    // The duration starts at zero and grows with each item. With no Apply set, Show drives the
    // items instead.
    const std::shared_ptr<TweenState> state = PerEngine<TweenRunner>().Add(target, 0.0f);
    state->Easing = Ease::Linear;
    return Sequence(state);
}

int Kill(const Object& target)
{
    return KillRunning(&target);
}

int Complete(const Object& target)
{
    int count = 0;
    PerEngine<TweenRunner>().ForEachRunning(&target, [&count](TweenState& state) {
        // The callbacks of a tween finished earlier in this pass may have ended this one.
        if (state.IsAlive() && state.Legs > 0)
            state.Finish();
        // Endless tweens that go on are left out of the count.
        count += state.HasEnded ? 1 : 0;
    });
    return count;
}

int KillAll()
{
    return KillRunning(nullptr);
}
int ActiveCount()
{
    return PerEngine<TweenRunner>().RunningCount();
}
void Reserve(int tweens, int sequences)
{
    // Both kinds use the same record, so one total is enough.
    PerEngine<TweenRunner>().Reserve(tweens + sequences);
}

}  // namespace Tweens
}  // namespace engine
