#pragma once

#include "engine/core/inline_function.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/tweens/ease.h"

#include <memory>

namespace engine {

class Curve;
class Transform;
struct TweenState;

enum class LoopType { Restart, Yoyo };
ENUM_NAMES(LoopType, Restart, Yoyo)

/// Names a running tween or sequence. Every call on an empty or ended handle does nothing.
///
/// A tween has a target, goes on while that is inactive, and ends silently when it is destroyed. So the functions given
/// to a tween may capture the target's `this`; anything else they keep as a Ref.
class Tween {
public:
    using Callback = InlineFunction<void()>;

    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}

    /// The default is OutQuad, and Linear for a sequence.
    Tween SetEase(Ease ease) const;
    /// `flashes` counts the runs up or back that a leg of Ease::Flash makes; other eases ignore it.
    Tween SetEase(Ease ease, int flashes) const;
    Tween SetEase(const Curve& curve) const;
    Tween SetDelay(float seconds) const;
    /// `legs` counts single runs, there or back; -1 is for ever.
    Tween SetLoops(int legs, LoopType type = LoopType::Restart) const;
    Tween SetUnscaled(bool unscaled = true) const;
    Tween OnUpdate(Callback callback) const;
    Tween OnComplete(Callback callback) const;
    /// Runs when the tween ends, killed or after completing.
    Tween OnKill(Callback callback) const;

    bool IsActive() const;
    /// Ends it where it is, without the completion callback.
    void Kill() const;
    /// Jumps to the end, with the completion callback. An endless tween goes on.
    void Complete() const;
    /// Holds it where it is until it is restarted. A tween in a sequence follows its sequence instead.
    void Pause() const;
    /// Goes back to the start of its first leg at once, playing again also out of a pause. Its start value stays the
    /// one that it read at its first update.
    void Restart() const;

protected:
    friend class Sequence;

    std::weak_ptr<TweenState> _state;
};

/// Tweens and calls on one timeline. A tween that is added belongs to the sequence from then on.
class Sequence : public Tween {
public:
    using Tween::Tween;

    Sequence Append(const Tween& tween) const;
    /// Starts together with what was appended last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float time, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Callback callback) const;
    Sequence InsertCallback(float time, Callback callback) const;
};

namespace Tweens {

using ApplyFunction = InlineFunction<void(float)>;

/// The base of all value tweens: calls `begin` at the first update, and `apply` with the eased progress at each.
Tween Progress(const Object& target, float duration, ApplyFunction apply, Tween::Callback begin = {});

template <class T>
T Blend(const T& from, const T& to, float t)
{
    if (t == 1.0f)
        return to;
    if constexpr (std::is_same_v<T, int>)
        return RoundToInt(from + (static_cast<double>(to) - from) * t);
    else if constexpr (std::is_same_v<T, Quaternion>)
        return SlerpUnclamped(from, to, t);
    else
        return LerpUnclamped(from, to, t);
}

/// Takes a float, int, vector, colour or rotation from what `get` gives at the first update to `end`.
template <class T, class Get, class Set>
Tween To(const Object& target, Get get, Set set, T end, float duration)
{
    // The first update applies at once after it begins, so the start is read at its first apply.
    return Progress(target, duration, [get, set, end, start = T(), hasStart = false](float t) mutable {
        if (!std::exchange(hasStart, true))
            start = get();
        set(Blend(start, end, t));
    });
}

/// As To, from a given start.
template <class T, class Set>
Tween Between(const Object& target, T start, T end, float duration, Set set)
{
    return Progress(target, duration, [start, end, set](float t) { set(Blend(start, end, t)); });
}

Tween Move(Transform& target, Vector3 end, float duration);
Tween LocalMove(Transform& target, Vector3 end, float duration);
Tween Rotate(Transform& target, Quaternion end, float duration);
Tween LocalRotate(Transform& target, Quaternion end, float duration);
Tween Scale(Transform& target, Vector3 end, float duration);
/// Swings the scale out by `punch` and back, ever less, `vibrato` times a second, and ends exactly where it began.
/// `elasticity` is how far the swings go to the other side, from 0 to 1.
Tween PunchScale(Transform& target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Sequence MakeSequence(const Object& target);

/// Each returns how many it ended.
int Kill(const Object& target);
int Complete(const Object& target);
int KillAll();

int ActiveCount();
void Reserve(int tweens, int sequences);

}  // namespace Tweens
}  // namespace engine
