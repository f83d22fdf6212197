/*
 * Moves the rig's pivot after a target. The target is held as a tracked transform, either a
 * caller's or the rig's own internal one; it is clamped to the scroll bounds when read, smoothed
 * into `_currentPosition`, and written to the pivot with the shake on top. OnLateFrame runs that
 * chain, while Teleport and ForceRecenterPosition skip the smoothing. OnAwake has to come before a
 * target position is set, because it creates the internal transform.
 */
#include "library/camera/target_camera.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/camera.h"

#include <algorithm>

namespace library {

using namespace engine;

namespace {

constexpr Vector3 ShakeDirection = Vectors::Up;
// Lies just above the still threshold, so that even a shake of magnitude 0 moves the rig until its
// time is up.
constexpr float MinShakeMagnitude = 0.1f;
constexpr float StillShakeMagnitude = 0.099f;

Vector3 With(Vector3 vector, int axis, float value)
{
    vector[axis] = value;
    return vector;
}

}  // namespace

Camera& TargetCamera::UICamera() const
{
    return *_uiCamera;
}

Camera& TargetCamera::MainCamera() const
{
    return *_mainCamera;
}

Camera& TargetCamera::ReflectionCamera() const
{
    return *_reflectionCamera;
}

RenderTexture* TargetCamera::ReflectionSurface() const
{
    return _reflectionCamera->TargetTexture();
}

// The angles are read, changed on one axis and written back whole, which carries the yaw and roll
// over.
void TargetCamera::SetPitch(float pitch)
{
    _targetTransform->SetLocalEulerAngles(With(_targetTransform->LocalEulerAngles(), 0, pitch));
}

void TargetCamera::SetYaw(float yaw)
{
    _targetTransform->SetLocalEulerAngles(With(_targetTransform->LocalEulerAngles(), 1, yaw));
}

// Negated because the position transform sits behind the pivot: a distance of 5 is stored as z =
// -5.
void TargetCamera::SetDistance(float distance)
{
    _positionTransform->SetLocalPosition(With(_positionTransform->LocalPosition(), 2, -distance));
}

void TargetCamera::SetTargetHeight(float height)
{
    _targetTransform->SetLocalPosition(With(_targetTransform->LocalPosition(), 1, height));
}

float TargetCamera::FOV() const
{
    return _mainCamera->FieldOfView();
}

void TargetCamera::SetFOV(float degrees)
{
    _reflectionCamera->SetFieldOfView(degrees);
    _mainCamera->SetFieldOfView(degrees);
    _uiCamera->SetFieldOfView(degrees);
}

Color TargetCamera::BackgroundColor() const
{
    return _mainCamera->BackgroundColor();
}

void TargetCamera::SetBackgroundColor(Color color)
{
    _mainCamera->SetBackgroundColor(color);
}

Color TargetCamera::SkyColor() const
{
    return _reflectionCamera->BackgroundColor();
}

void TargetCamera::SetSkyColor(Color color)
{
    _reflectionCamera->SetBackgroundColor(color);
}

// Clamping at each read lets new scroll bounds act on a target that was set before them.
Vector3 TargetCamera::TargetPosition() const
{
    return ClosestPointInBounds(_trackedTargetTransform ? _trackedTargetTransform->Position() : _currentPosition);
}

void TargetCamera::SetTargetPosition(Vector3 position)
{
    _trackedTargetTransformInternal->SetPosition(position);
    _trackedTargetTransform = _trackedTargetTransformInternal;
}

void TargetCamera::SetTrackedTargetTransform(Transform* target)
{
    // TargetPosition is read before the internal transform moves, so a released transform leaves
    // its last clamped point as the target.
    if (target && !target->IsDestroyed())
        _trackedTargetTransform = target;
    else
        SetTargetPosition(TargetPosition());
}

// With 0.2 s left, a request for 1 s still ends after 0.2 s, but with the new magnitude and
// interval.
void TargetCamera::Shake(float duration, float magnitude, float interval)
{
    // Deliberately, a new shake can shorten a running one but never lengthen it.
    _shakeTimeLeft = std::min(duration, _shakeTimeLeft > 0.0f ? _shakeTimeLeft : Infinity);
    _shakeMagnitude = std::max(magnitude, MinShakeMagnitude);
    _shakeInterval = interval;
}

void TargetCamera::Teleport(Vector3 position)
{
    SetTargetPosition(ClosestPointInBounds(position));
    ForceRecenterPosition();
}

void TargetCamera::ForceRecenterPosition()
{
    _currentPosition = TargetPosition();
    UpdateTransform();
}

void TargetCamera::Describe(TypeBuilder<TargetCamera>& type)
{
    type.Field("_uiCamera", &TargetCamera::_uiCamera).Required();
    type.Field("_mainCamera", &TargetCamera::_mainCamera).Required();
    type.Field("_reflectionCamera", &TargetCamera::_reflectionCamera).Required();
    type.Field("_targetTransform", &TargetCamera::_targetTransform).Required();
    type.Field("_positionTransform", &TargetCamera::_positionTransform).Required();
    type.Field("_positionSmoothTime", &TargetCamera::_positionSmoothTime);
}

void TargetCamera::OnAwake()
{
    _trackedTargetTransformInternal = SceneObject::Create("CameraTrackedTarget", &GetTransform()).GetTransform();
    if (!_trackedTargetTransform)
        _trackedTargetTransform = _trackedTargetTransformInternal;
    // Copies the main camera's field of view to the other two, so that all three start out equal.
    SetFOV(FOV());
}

void TargetCamera::OnEnable()
{
    _smoothPositionVelocity = Vectors::Zero;
    // This also replaces a transform tracked until now with the internal one.
    SetTargetPosition(_targetTransform->LocalPosition());
    _currentPosition = TargetPosition();
}

void TargetCamera::OnLateFrame()
{
    // Tested first, so a smoothing time of 0 follows at once even at speed 0. Otherwise 0.1 s at
    // speed 2 smooths over 0.05 s, and a speed of 0 leaves `_currentPosition` alone while the
    // shake goes on.
    if (_normalizedSpeed == Infinity || _positionSmoothTime <= 0.0f) {
        _currentPosition = TargetPosition();
    } else if (_normalizedSpeed > 0.0f) {
        _currentPosition = SmoothDamp(_currentPosition, TargetPosition(), _smoothPositionVelocity,
                                      _positionSmoothTime / _normalizedSpeed, Infinity, Time::Delta());
    }
    UpdateTransform();
}

Vector3 TargetCamera::ClosestPointInBounds(Vector3 point) const
{
    return _scrollBounds ? _scrollBounds->ClosestPoint(point) : point;
}

// Once the time is up, the magnitude falls by 1 a second: from 0.25 it passes the still threshold
// after about 0.15 s. The offset stays out of `_currentPosition`, or it would feed back into the
// smoothing.
void TargetCamera::UpdateTransform()
{
    if (_shakeTimeLeft > 0.0f)
        _shakeTimeLeft -= Time::Delta();
    else
        _shakeMagnitude -= Time::Delta();
    _targetTransform->SetLocalPosition(_currentPosition + ShakeDirection * ShakeOffset());
}

float TargetCamera::ShakeOffset() const
{
    if (!(_shakeMagnitude > StillShakeMagnitude))
        return 0.0f;
    // The phase runs from 0 to 2 in each interval, and is folded into a ramp from 0 to 1 and back.
    // Subtracting 0.5 centres it: with magnitude 0.25 and interval 0.15, time 0 gives -0.125 and
    // time 0.075 gives +0.125.
    const float phase = std::fmod(2.0f * Time::Now() / _shakeInterval, 2.0f);
    return _shakeMagnitude * (SmoothStep(0.0f, 1.0f, 1.0f - std::abs(phase - 1.0f)) - 0.5f);
}

}  // namespace library
