#pragma once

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

    std::function<void(float)> Apply;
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
class TweenRunner {
public:
    std::shared_ptr<TweenState> Add(const Object& target, float duration);
    void Update();
    /// Those that are alive and not in a sequence; without a target, all of them.
    std::vector<std::shared_ptr<TweenState>> Running(const Object* target = nullptr) const;
    void Reserve(int count) { _tweens.reserve(static_cast<std::size_t>(count)); }

private:
    std::vector<std::shared_ptr<TweenState>> _tweens;
};

}  // namespace engine
