#pragma once

#include "engine/scene/component.h"

#include <optional>

namespace game {

class GameCharacter;

/// The virtual stick that walks the player character of the base-builder layer, relative to the camera's heading.
///
/// It binds itself to the HUD's joystick panel when it is created; the panel is its writer. Each frame it walks the
/// character along the stick, or holds it where it stands while the stick rests.
class PlayerInput final : public engine::Component {
public:
    /// Before the other components of the character, which may read the input as they wake.
    static constexpr int ExecutionOrder = -1000;
    /// The radius of the stick's dead zone, where full deflection is 1.
    static constexpr float Deadzone = 0.1f;
    static constexpr float SqrDeadzone = Deadzone * Deadzone;

    GameCharacter& Character() const;

    /// Whether the stick is in use: the last direction given had a value, even one inside the dead zone.
    bool IsMoving() const { return _isMoving; }
    /// Zero while the stick rests.
    engine::Vector2 MoveDirection() const { return {_moveDirection.x, _moveDirection.z}; }
    /// None releases the stick. A value inside the dead zone gives no direction, and one longer than 1 is shortened.
    void SetMoveDirection(std::optional<engine::Vector2> direction);
    /// The direction in the world, turned by the main camera's heading.
    engine::Vector3 GlobalMoveDirection() const;

    /// True only in the frame in which the joystick panel recorded a release.
    bool IsMoveRelease() const;
    /// For the joystick panel.
    void SetMoveRelease(bool released);

    static void Describe(engine::TypeBuilder<PlayerInput>& type);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Transform> _mainCameraTransform;
    engine::Vector3 _moveDirection{0.0f};  // (stick x, 0, stick y)
    int _moveReleaseFrame = -1;
    engine::Ref<GameCharacter> _character;
    bool _isMoving = false;
};

}  // namespace game
