/*
 * Plays tweens forward from frame to frame. Update advances each running tween that is not paused,
 * Advance turns elapsed time into a moment after the delay, and Seek turns that into a leg and a
 * progress for Show. Show eases the progress and either applies it or, for a sequence, moves the
 * timeline, which seeks the inner tweens in turn. User callbacks can kill tweens or add new ones
 * at nearly every step, hence the repeated IsAlive checks.
 */
#include "engine/tweens/tween_runner.h"

#include "engine/core/block_pool.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {
namespace {

/// Records come from a pool, as they are made and dropped all the time.
using RecordAllocator = PoolAllocator<TweenState>;

void Advance(TweenState& tween)
{
    tween.Elapsed += tween.IsUnscaled ? Time::UnscaledDelta() : Time::Delta();
    // With a delay of 0.5 and two legs of 1 s, nothing shows before 0.5; an elapsed time of 1.75
    // seeks to 1.25, a quarter into the second leg, and 2.5 finishes.
    const double time = tween.Elapsed - tween.Delay;
    if (time >= tween.TotalDuration())
        tween.Finish();
    else if (time >= 0.0)
        tween.Seek(time);
}

}  // namespace

void TweenState::Seek(double time)
{
    if (!std::exchange(HasBegun, true) && Begin)
        Begin();

    // The end belongs to the last leg at full progress: two 1 s legs at time 2 give leg 1 at 1,
    // where the division would give leg 2 at 0. It also keeps a zero duration out of the division.
    const bool isAtEnd = time >= TotalDuration() || Duration <= 0.0f;
    const int leg = isAtEnd ? std::max(Legs, 1) - 1 : FloorToInt(time / Duration);
    if (leg > CurrentLeg && !Items.empty()) {
        // Plays the old leg out first, so that items near its end are not skipped. A restarting
        // loop then rewinds every item, while a yoyo simply turns back from there.
        Show(CurrentLeg, 1.0f);
        if (Loop == LoopType::Restart)
            ShowTimeline(Item::NotReached);
    }
    CurrentLeg = leg;
    Show(leg, isAtEnd ? 1.0f : static_cast<float>(time / Duration - leg));
    // Applying the value may have killed the tween.
    if (Updated && IsAlive())
        Updated();
}

void TweenState::Finish()
{
    Seek(TotalDuration());
    // If a callback killed it during the seek, Kill has already run the Killed callback.
    if (!IsAlive())
        return;

    // It reads as ended inside its completion callback.
    const Tween::Callback completed = std::move(Completed);
    // Taken out so that Kill does not call it, as it has to follow the completion callback.
    const Tween::Callback killed = std::exchange(Killed, nullptr);
    Kill();
    if (completed)
        completed();
    if (killed && Target)
        killed();
}

void TweenState::Kill()
{
    // Setting the flag first makes a second call, even one from the Killed callback, return at
    // once.
    if (std::exchange(HasEnded, true))
        return;
    for (const Item& item : Items)
        item.Inner->Kill();
    if (Killed && Target)
        Killed();
}

void TweenState::Restart()
{
    IsPaused = false;
    // This brings the delay back as well: a tween that has begun shows its start at once, then
    // waits the delay out again.
    Elapsed = 0.0;
    if (!HasBegun)
        return;
    // As a restarting loop does: what a sequence holds goes back before its start, and plays forward again.
    ShowTimeline(Item::NotReached);
    CurrentLeg = 0;
    Seek(0.0);
}

void TweenState::Show(int leg, float progress)
{
    // A quarter into an odd leg shows the same as three quarters into an even one.
    if (Loop == LoopType::Yoyo && leg % 2 == 1)
        progress = 1.0f - progress;
    const float eased = EasingCurve.IsEmpty() ? Evaluate(Easing, progress, Flashes) : EasingCurve.Evaluate(progress);
    // An ease may overshoot, but a timeline has nothing outside 0 to Duration.
    if (!Apply)
        ShowTimeline(Clamp01(eased) * Duration);
    else if (IsAlive())
        Apply(eased);
}

void TweenState::ShowTimeline(float position)
{
    const bool isForward = position >= std::exchange(TimelinePosition, position);
    const std::size_t count = Items.size();
    // Going backward visits the items in reverse, so where several set the same property the
    // earliest has the last word.
    for (std::size_t i = 0; i < count && IsAlive(); ++i)
        ShowItem(isForward ? i : count - 1 - i, isForward);
}

void TweenState::ShowItem(std::size_t index, bool isForward)
{
    Item& item = Items[index];
    // Copied because a callback may add items and move the vector's storage; item is not used
    // after the seek below.
    const std::shared_ptr<TweenState> inner = item.Inner;
    const float length = inner->TotalDuration();
    float position = Item::NotReached;
    // An item of length 1 that starts at 2 is not reached at 1.5, stands at 0.4 at 2.4, and stays
    // at 1 from 3 on.
    if (TimelinePosition >= item.Start)
        position = TimelinePosition >= item.Start + length ? length : TimelinePosition - item.Start;
    // An item not yet reached is left alone, so it does not read its start value too early.
    if (position == std::exchange(item.Position, position) || !inner->IsAlive())
        return;

    inner->Seek(std::max(position, 0.0f));
    // The callback stays in place, unlike in Finish, so that it runs again on each loop.
    if (isForward && position == length && inner->Completed && inner->IsAlive())
        inner->Completed();
}

std::shared_ptr<TweenState> TweenRunner::Add(const Object& target, float duration)
{
    const std::shared_ptr<TweenState>& tween =
        _tweens.emplace_back(std::allocate_shared<TweenState>(RecordAllocator()));
    tween->Target = ObjectHandle(&target);
    // This form also turns a NaN into zero.
    tween->Duration = duration > 0.0f ? duration : 0.0f;
    return tween;
}

void TweenRunner::Update()
{
    // Tweens that callbacks add during the loop wait for the next update. Indexing stays valid
    // when they make the vector grow.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& tween = *_tweens[i];
        if (!tween.IsAlive() || tween.IsInSequence || tween.IsPaused)
            continue;
        try {
            Advance(tween);
        } catch (const std::exception& error) {
            // Ends it without its Killed callback, and the other tweens still get their update.
            tween.HasEnded = true;
            Log::Exception(error);
        }
    }
    // Left until after the loop, so that indices do not shift. Tweens in a sequence live on
    // through its Items.
    std::erase_if(_tweens, [](const auto& tween) { return !tween->IsAlive() || tween->IsInSequence; });
}

int TweenRunner::RunningCount() const
{
    return static_cast<int>(
        std::ranges::count_if(_tweens, [](const auto& tween) { return tween->IsAlive() && !tween->IsInSequence; }));
}

void TweenRunner::Reserve(int count)
{
    const auto size = static_cast<std::size_t>(std::max(count, 0));
    _tweens.reserve(size);
    // Records made and dropped at once leave their blocks free for the next.
    std::vector<std::shared_ptr<TweenState>> records(size);
    // All records are held at once, so that each needs a block of its own.
    for (std::shared_ptr<TweenState>& record : records)
        record = std::allocate_shared<TweenState>(RecordAllocator());
}

}  // namespace engine
