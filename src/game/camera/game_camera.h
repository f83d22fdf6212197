#pragma once

#include "engine/math/scalar.h"
#include "engine/scene/component.h"
#include "engine/tweens/tween.h"

#include <optional>

namespace library {
class TargetCamera;
}

namespace game {

/// Directs the camera rig on the same object: takes it off its normal view, and brings it back.
///
/// It never stops a tween of its own, so of two moves that overlap the later one wins.
class GameCamera final : public engine::Component {
public:
    static constexpr float RaisePitch = 60.0f;

    static bool HasInstance();
    /// Makes the rig if need be. Null when that has no director.
    static GameCamera* Instance();

    /// No move waits to be undone.
    bool IsTrackingPlayer() const { return !_resetValues; }

    // Angles are in degrees, and NaN leaves a value as it is.
    engine::Tween To(float duration, engine::Vector3 position, float pitch = engine::NaN, float yaw = engine::NaN,
                     float distance = engine::NaN, float fov = engine::NaN);
    engine::Tween To(float duration, engine::Transform& trackedTransform, float pitch = engine::NaN,
                     float yaw = engine::NaN, float distance = engine::NaN, float fov = engine::NaN);
    /// Returns to the view from before the first To, though not to a look-at point that was only a position. The tween
    /// is empty when there is nothing to undo.
    engine::Tween ResetPlayerTracking();
    void SetPlayerTrackingHeight(bool high);
    /// Looks at a point for a few seconds, with the HUD and the controls off.
    engine::RoutineHandle Show(engine::Vector3 position);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct View {
        float Pitch;
        float Yaw;
        float Distance;
        float FOV;
        float PositionSmoothTime;
    };

    void SaveResetValues();
    void InsertView(const engine::Sequence& sequence, float duration, float pitch, float yaw, float distance,
                    float fov) const;
    engine::Routine ShowRoutine(engine::Vector3 position);

    engine::Ref<library::TargetCamera> _targetCamera;
    float _defaultPitch = 0.0f;
    std::optional<View> _resetValues;
    engine::RoutineHandle _showCoroutine;
    engine::Ref<engine::Transform> _previousTrackedTransform;
};

}  // namespace game
