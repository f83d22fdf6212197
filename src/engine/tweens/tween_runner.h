#pragma once

#include "engine/core/error.h"
#include "engine/core/scope_exit.h"
#include "engine/math/curve.h"
#include "engine/tweens/tween.h"

#include <vector>

namespace engine {

/// What a Tween handle names: a value tween, or a sequence of others.
struct TweenState {
    /// A place on a sequence's timeline.
    struct Item {
        static constexpr float NotReached = -1.0f;

        float Start = 0.0f;
        std::shared_ptr<TweenState> Inner;
        float Position = NotReached;  ///< On the inner tween's own timeline, after its delay.
    };

    bool IsAlive() const { return !HasEnded && Target; }
    /// Of all legs, without the delay.
    float TotalDuration() const { return Legs < 0 ? Infinity : Duration * static_cast<float>(Legs); }

    /// Shows the moment `time` after the delay.
    void Seek(double time);
    void Finish();
    /// Also ends what a sequence holds.
    void Kill();
    void Restart();

    ObjectHandle Target;
    float Duration = 0.0f;  ///< Of one leg.
    float Delay = 0.0f;
    int Legs = 1;
    LoopType Loop = LoopType::Restart;
    Ease Easing = Ease::OutQuad;
    int Flashes = 1;
    Curve EasingCurve;
    bool IsUnscaled = false;

    Tweens::ApplyFunction Apply;
    Tween::Callback Begin;
    Tween::Callback Updated;
    Tween::Callback Completed;
    Tween::Callback Killed;

    std::vector<Item> Items;  ///< By ascending start.
    float LastAppendTime = 0.0f;

    double Elapsed = 0.0;
    float TimelinePosition = 0.0f;
    int CurrentLeg = 0;
    bool HasBegun = false;
    bool HasEnded = false;
    bool IsPaused = false;
    bool IsInSequence = false;

private:
    void Show(int leg, float progress);
    void ShowTimeline(float position);
    void ShowItem(std::size_t index, bool isForward);
};

/// Keeps the running tweens and updates them in the order of their creation.
///
/// The records come from storage that is kept once it has grown, so that a tween costs no allocation once as many
/// have run at a time before.
class TweenRunner {
public:
    std::shared_ptr<TweenState> Add(const Object& target, float duration);
    void Update();
    /// Calls `act` on each tween that was alive and not in a sequence when the call began, of the target or, without
    /// one, of all; returns how many there were. `act` may start and end tweens, and call this again.
    template <class Act>
    int ForEachRunning(const Object* target, Act act);
    int RunningCount() const;
    /// Makes room for this many tweens and their records.
    void Reserve(int count);

private:
    using Snapshot = std::vector<std::shared_ptr<TweenState>>;

    std::vector<std::shared_ptr<TweenState>> _tweens;
    // One for each call of ForEachRunning that is under way, kept for the next.
    std::vector<std::unique_ptr<Snapshot>> _snapshots;
    int _snapshotDepth = 0;
};

template <class Act>
int TweenRunner::ForEachRunning(const Object* target, Act act)
{
    if (_snapshotDepth == Count(_snapshots))
        _snapshots.push_back(std::make_unique<Snapshot>());
    Snapshot& snapshot = *_snapshots[static_cast<std::size_t>(_snapshotDepth++)];
    const ScopeExit leave([&] {
        snapshot.clear();
        --_snapshotDepth;
    });

    for (const std::shared_ptr<TweenState>& tween : _tweens) {
        if (tween->IsAlive() && !tween->IsInSequence && (!target || tween->Target == target))
            snapshot.push_back(tween);
    }
    for (const std::shared_ptr<TweenState>& tween : snapshot)
        act(*tween);
    return Count(snapshot);
}

}  // namespace engine
