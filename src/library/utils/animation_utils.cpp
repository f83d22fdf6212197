/*
 * Moves, turns and scales a transform along an arc to a point fixed to another transform. JumpTo
 * fills in the defaults and packs the request into a Jump; the routine Run then plays it, working
 * out the end pose anew at each step so that a moving end target is followed.
 */
#include "library/utils/animation_utils.h"

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace library::AnimationUtils {

using namespace engine;

namespace {

struct Jump {
    Ref<Transform> Target;
    Ref<Transform> EndTarget;
    Vector3 EndLocalOffset;
    Quaternion EndLocalRotation;
    Vector3 EndLocalScale;
    float Height;
    float Duration;

    Vector3 EndPosition() const { return EndTarget->TransformPoint(EndLocalOffset); }
    Quaternion EndRotation() const { return EndTarget->Rotation() * EndLocalRotation; }
};

// Taken by value, so the coroutine's frame keeps its own copy after JumpTo has returned.
Routine Run(Jump jump)
{
    const Vector3 startPosition = jump.Target->Position();
    const Quaternion startRotation = jump.Target->Rotation();
    const Vector3 startScale = jump.Target->LocalScale();

    // A zero duration ends the loop after one pass. A negative one would drive progress away from
    // 1 for ever, so JumpTo raises it to zero.
    for (float progress = 0.0f; progress < 1.0f; progress += Time::Delta() / jump.Duration) {
        // Zero at both ends and the full height halfway; at progress 0.25 it is 4 * 0.25 * 0.75 =
        // 0.75 of the height.
        const Vector3 arc = Vectors::Up * (jump.Height * 4.0f * progress * (1.0f - progress));
        jump.Target->SetPositionAndRotation(LerpUnclamped(startPosition, jump.EndPosition(), progress) + arc,
                                            LerpUnclamped(startRotation, jump.EndRotation(), progress));
        jump.Target->SetLocalScale(LerpUnclamped(startScale, jump.EndLocalScale, progress));
        co_await NextStep();
    }
    // Progress usually steps past 1 rather than onto it, so the exact end pose is set here.
    jump.Target->SetPositionAndRotation(jump.EndPosition(), jump.EndRotation());
    jump.Target->SetLocalScale(jump.EndLocalScale);
}

}  // namespace

RoutineHandle JumpTo(Transform& target, Transform& endTarget, Vector3 endLocalOffset,
                     std::optional<Quaternion> endLocalRotation, std::optional<Vector3> endLocalScale, float jumpHeight,
                     float duration)
{
    // The default is a world rotation used as a local one, deliberately: a turned end target adds its turn.
    const Jump jump{.Target = target,
                    .EndTarget = endTarget,
                    .EndLocalOffset = endLocalOffset,
                    .EndLocalRotation = endLocalRotation.value_or(target.Rotation()),
                    .EndLocalScale = endLocalScale.value_or(target.LocalScale()),
                    .Height = jumpHeight,
                    .Duration = duration < 0.0f ? 0.0f : duration};
    return Routines::Start(Run(jump), target.GetObject());
}

}  // namespace library::AnimationUtils
