#pragma once

#include "engine/math/color.h"
#include "engine/math/geometry.h"
#include "library/utils/singleton.h"

#include <optional>

namespace engine {
class Camera;
class RenderTexture;
}  // namespace engine

namespace library {

/// The camera rig. Late in each frame its pivot glides after a tracked transform, and shakes up and down on request.
///
/// The pivot's parent space is the world's. The position transform hangs under the pivot, and carries the cameras.
class TargetCamera final : public Singleton<TargetCamera> {
public:
    static constexpr SingletonOptions Options{.Name = "TARGET-CAMERA", .IsPrefab = true};
    static constexpr float DefaultShakeMagnitude = 0.25f;
    static constexpr float DefaultShakeInterval = 0.15f;

    engine::Camera& UICamera() const;
    engine::Camera& MainCamera() const;
    engine::Camera& ReflectionCamera() const;
    engine::RenderTexture* ReflectionSurface() const;
    engine::Transform& PositionTransform() const { return *_positionTransform; }

    // Degrees, read back in [0, 360).
    float Pitch() const { return _targetTransform->LocalEulerAngles().x; }
    void SetPitch(float pitch);
    float Yaw() const { return _targetTransform->LocalEulerAngles().y; }
    void SetYaw(float yaw);
    float Distance() const { return -_positionTransform->LocalPosition().z; }
    void SetDistance(float distance);
    /// Of the pivot, until the next late frame rewrites it.
    float TargetHeight() const { return _targetTransform->LocalPosition().y; }
    void SetTargetHeight(float height);
    float FOV() const;
    /// Of all three cameras.
    void SetFOV(float degrees);
    engine::Color BackgroundColor() const;
    void SetBackgroundColor(engine::Color color);
    /// The reflection camera's background.
    engine::Color SkyColor() const;
    void SetSkyColor(engine::Color color);

    const std::optional<engine::Bounds>& ScrollBounds() const { return _scrollBounds; }
    void SetScrollBounds(std::optional<engine::Bounds> bounds) { _scrollBounds = bounds; }
    float PositionSmoothTime() const { return _positionSmoothTime; }
    void SetPositionSmoothTime(float seconds) { _positionSmoothTime = seconds; }
    /// Divides the smoothing time: infinity follows without lag, and 0 stands still.
    float NormalizedSpeed() const { return _normalizedSpeed; }
    void SetNormalizedSpeed(float speed) { _normalizedSpeed = speed; }

    /// The smoothed position, without the shake.
    engine::Vector3 CurrentPosition() const { return _currentPosition; }
    /// The tracked transform's, within the scroll bounds. The rig stays where it is once that has been destroyed.
    engine::Vector3 TargetPosition() const;
    /// Drops any transform that was tracked.
    void SetTargetPosition(engine::Vector3 position);
    engine::Transform* TrackedTargetTransform() const { return _trackedTargetTransform.Get(); }
    /// With none, the rig goes on looking at the point where it now aims.
    void SetTrackedTargetTransform(engine::Transform* target);

    /// At full strength for `duration`, then dying away. `magnitude` is from the lowest point to the highest.
    void Shake(float duration, float magnitude = DefaultShakeMagnitude, float interval = DefaultShakeInterval);
    void Teleport(engine::Vector3 position);
    /// Drops the smoothing's lag.
    void ForceRecenterPosition();

    static void Describe(engine::TypeBuilder<TargetCamera>& type);

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnLateFrame() override;

private:
    engine::Vector3 ClosestPointInBounds(engine::Vector3 point) const;
    void UpdateTransform();
    float ShakeOffset() const;

    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Camera> _reflectionCamera;
    engine::Ref<engine::Transform> _targetTransform;  // the pivot
    engine::Ref<engine::Transform> _positionTransform;
    float _positionSmoothTime = 0.1f;

    engine::Ref<engine::Transform> _trackedTargetTransform;
    engine::Ref<engine::Transform> _trackedTargetTransformInternal;
    engine::Vector3 _smoothPositionVelocity;
    float _shakeTimeLeft = -engine::Infinity;
    float _shakeMagnitude = DefaultShakeMagnitude;  // deliberately not 0: the rig starts with a short, dying shake
    float _shakeInterval = DefaultShakeInterval;
    std::optional<engine::Bounds> _scrollBounds;
    engine::Vector3 _currentPosition;
    float _normalizedSpeed = 1.0f;
};

}  // namespace library
