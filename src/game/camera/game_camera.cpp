/*
 * Moves the target camera for scripted views and brings it back to the player. The first To saves
 * the rig's view, further calls keep that saved view, and ResetPlayerTracking consumes it and
 * tweens back. Show is a separate path: a coroutine that hides the HUD, visits a position and
 * returns. Both paths change the rig's position smoothing, so Show consults the saved view to find
 * the normal value.
 */
#include "game/camera/game_camera.h"

#include "game/ui/game_ui.h"
#include "library/camera/target_camera.h"

namespace game {

using namespace engine;
using library::TargetCamera;

namespace {

// In seconds.
constexpr float MoveDuration = 0.5f;
constexpr float ShowSmoothTime = 0.4f;
constexpr float ShowDuration = 4.0f;
constexpr float ShowReturnDuration = 0.8f;

Ref<GameCamera>& Registered()
{
    return PerEngine<Ref<GameCamera>>();
}

template <class T>
Tween TweenOf(TargetCamera& rig, T (TargetCamera::*get)() const, void (TargetCamera::*set)(T), T end, float duration)
{
    return Tweens::To(
        rig, [&rig, get] { return (rig.*get)(); }, [&rig, set](T value) { (rig.*set)(value); }, end, duration);
}

}  // namespace

bool GameCamera::HasInstance()
{
    return Registered().IsSet();
}

GameCamera* GameCamera::Instance()
{
    if (!HasInstance())
        TargetCamera::Instance();
    return Registered().Get();
}

void GameCamera::OnCreate()
{
    Registered() = this;
    _targetCamera = RequireComponent<TargetCamera>();
    _defaultPitch = _targetCamera->Pitch();
}

void GameCamera::OnDestroy()
{
    // Another camera may have registered since; its entry must survive this one's destruction.
    if (Registered() == this)
        Registered().Reset();
}

Tween GameCamera::To(float duration, Vector3 position, float pitch, float yaw, float distance, float fov)
{
    // Must precede the smoothing change below, or the changed value would be saved as the one to
    // restore.
    SaveResetValues();
    TargetCamera& rig = *_targetCamera;
    // The tween already moves the target gradually; smoothing on top would make the camera trail
    // behind it.
    rig.SetPositionSmoothTime(0.0f);

    const Sequence sequence = Tweens::MakeSequence(rig);
    sequence.Insert(0.0f,
                    TweenOf(rig, &TargetCamera::TargetPosition, &TargetCamera::SetTargetPosition, position, duration));
    InsertView(sequence, duration, pitch, yaw, distance, fov);
    return sequence;
}

Tween GameCamera::To(float duration, Transform& trackedTransform, float pitch, float yaw, float distance, float fov)
{
    SaveResetValues();
    TargetCamera& rig = *_targetCamera;
    rig.SetPositionSmoothTime(duration);
    // Once one is held, further calls leave it alone, so a chain of moves goes back to the first
    // target and not to one in between.
    if (!_previousTrackedTransform)
        _previousTrackedTransform = rig.TrackedTargetTransform();
    rig.SetTrackedTargetTransform(&trackedTransform);

    const Sequence sequence = Tweens::MakeSequence(rig);
    InsertView(sequence, duration, pitch, yaw, distance, fov);
    // The interval gives the sequence a length even when no view value is to change.
    return sequence.AppendInterval(duration);
}

Tween GameCamera::ResetPlayerTracking()
{
    // Nothing was saved, so there is nothing to undo and the returned tween is empty.
    if (!_resetValues)
        return {};

    // Copied before the reset, which frees the next To to save a fresh view.
    const View view = *_resetValues;
    _resetValues.reset();
    TargetCamera& rig = *_targetCamera;
    rig.SetTrackedTargetTransform(_previousTrackedTransform.Get());
    rig.SetPositionSmoothTime(view.PositionSmoothTime);

    // Avoids the long way round: from 350 back to a saved 10 the goal becomes 370, a turn of 20
    // degrees instead of 340. Below 180 the saved yaw is used as it is.
    const float yaw = rig.Yaw() < 180.0f ? view.Yaw : view.Yaw + 360.0f;
    const Sequence sequence = Tweens::MakeSequence(rig);
    sequence.Insert(0.0f, TweenOf(rig, &TargetCamera::Pitch, &TargetCamera::SetPitch, view.Pitch, MoveDuration));
    sequence.Insert(0.0f, TweenOf(rig, &TargetCamera::FOV, &TargetCamera::SetFOV, view.FOV, MoveDuration));
    sequence.Insert(0.0f, TweenOf(rig, &TargetCamera::Yaw, &TargetCamera::SetYaw, yaw, MoveDuration));
    sequence.Insert(0.0f,
                    TweenOf(rig, &TargetCamera::Distance, &TargetCamera::SetDistance, view.Distance, MoveDuration));
    sequence.Insert(0.0f, TweenOf(rig, &TargetCamera::PositionSmoothTime, &TargetCamera::SetPositionSmoothTime,
                                  view.PositionSmoothTime, MoveDuration));
    return sequence.AppendInterval(MoveDuration);
}

void GameCamera::SetPlayerTrackingHeight(bool high)
{
    // Lowering goes back to the pitch the rig had at creation, not to the one before the raise.
    const float pitch = high ? RaisePitch : _defaultPitch;
    TweenOf(*_targetCamera, &TargetCamera::Pitch, &TargetCamera::SetPitch, pitch, MoveDuration)
        .SetEase(Ease::InOutSine);
}

RoutineHandle GameCamera::Show(Vector3 position)
{
    // Two shows at once would both drive the rig, so the earlier one ends first.
    _showCoroutine.Stop();
    _showCoroutine = StartRoutine(ShowRoutine(position));
    return _showCoroutine;
}

void GameCamera::SaveResetValues()
{
    const TargetCamera& rig = *_targetCamera;
    // Saves only when nothing is held, so a view set by an earlier To is not taken for the
    // original.
    if (!_resetValues)
        _resetValues = View{rig.Pitch(), rig.Yaw(), rig.Distance(), rig.FOV(), rig.PositionSmoothTime()};
}

void GameCamera::InsertView(const Sequence& sequence, float duration, float pitch, float yaw, float distance,
                            float fov) const
{
    const auto insert = [&](auto get, auto set, float end) {
        // NaN marks a value to leave as it is, and no tween is made for it.
        if (!std::isnan(end))
            sequence.Insert(0.0f, TweenOf(*_targetCamera, get, set, end, duration));
    };
    insert(&TargetCamera::Pitch, &TargetCamera::SetPitch, pitch);
    insert(&TargetCamera::Yaw, &TargetCamera::SetYaw, yaw);
    insert(&TargetCamera::Distance, &TargetCamera::SetDistance, distance);
    insert(&TargetCamera::FOV, &TargetCamera::SetFOV, fov);
}

Routine GameCamera::ShowRoutine(Vector3 position)
{
    const Ref<GameUI> gameUI = GameUI::Instance();
    gameUI->SetControlEnabled(false);
    gameUI->SetHUDHidden(true);

    // Target and position are both read before the camera moves, since either may be needed for
    // the way back.
    const Ref<Transform> originalTarget = _targetCamera->TrackedTargetTransform();
    const Vector3 originalPosition = _targetCamera->TargetPosition();
    // During a To the rig holds that move's temporary smoothing, so the saved value takes
    // precedence.
    const float originalSmoothTime =
        _resetValues ? _resetValues->PositionSmoothTime : _targetCamera->PositionSmoothTime();
    _targetCamera->SetPositionSmoothTime(ShowSmoothTime);
    _targetCamera->SetTargetPosition(position);
    co_await Wait(ShowDuration);

    // Without a target, or with one that belongs to the camera itself, there is no outside object
    // to follow, so the camera returns to the old position instead.
    if (!originalTarget || originalTarget->IsChildOf(GetTransform()))
        _targetCamera->SetTargetPosition(originalPosition);
    else
        _targetCamera->SetTrackedTargetTransform(originalTarget.Get());
    // The short smoothing stays on for the way back; restoring it earlier would change the pace of
    // the return. The whole show takes 4.8 seconds.
    co_await Wait(ShowReturnDuration);

    _targetCamera->SetPositionSmoothTime(originalSmoothTime);
    gameUI->SetHUDHidden(false);
    // Control comes back last, once the camera has had its time to return.
    gameUI->SetControlEnabled(true);
}

}  // namespace game
