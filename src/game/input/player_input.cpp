/*
 * Turns the stick value written by the joystick panel into movement of the character. The stick is
 * kept untransformed and is turned by the camera's yaw only when it is read, so a camera that
 * turns in mid-walk bends the path at once. Each frame either walks the character or pins its
 * navigator in place.
 */
#include "game/input/player_input.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/camera.h"
#include "game/characters/game_character.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_player_input.h"
#include "library/camera/target_camera.h"
#include "library/navigation/character_controller_navigator.h"

namespace game {

using namespace engine;

void PlayerInput::Describe(TypeBuilder<PlayerInput>& type)
{
    type.Requires<GameCharacter>();
}

void PlayerInput::OnCreate()
{
    _character = RequireComponent<GameCharacter>();
    _mainCameraTransform = library::TargetCamera::Instance().MainCamera().GetTransform();
    GameUI::Instance().GetPlayerInput().SetPlayerInput(this);
}

void PlayerInput::SetMoveDirection(std::optional<Vector2> direction)
{
    _isMoving = direction.has_value();
    Vector2 stick = direction.value_or(Vector2(0.0f));
    const float sqrLength = SqrLength(stick);
    // Compared as squares, which saves a root: a stick of (0.06, 0.06) gives 0.0072, below 0.01,
    // and so rests, while IsMoving stays true.
    if (sqrLength < SqrDeadzone) {
        _moveDirection = Vectors::Zero;
        return;
    }
    if (sqrLength > 1.0f)
        stick = Normalized(stick);
    _moveDirection = {stick.x, 0.0f, stick.y};
}

Vector3 PlayerInput::GlobalMoveDirection() const
{
    return AngleAxis(_mainCameraTransform->EulerAngles().y, Vectors::Up) * _moveDirection;
}

bool PlayerInput::IsMoveRelease() const
{
    return _moveReleaseFrame >= 0 && _moveReleaseFrame == Time::FrameCount();
}

void PlayerInput::SetMoveRelease(bool released)
{
    // Keeping the frame number lets the release lapse by itself in the next frame, with nothing to
    // reset; -1 matches no frame.
    _moveReleaseFrame = released ? Time::FrameCount() : -1;
}

void PlayerInput::OnFrame()
{
    library::CharacterControllerNavigator& navigator = _character->GetNavigator();
    if (_moveDirection != Vectors::Zero) {
        navigator.SetForceHoldPosition(false);
        _character->Move(GlobalMoveDirection());
    } else {
        navigator.SetForceHoldPosition(true);
        navigator.Stop();
    }
}

void PlayerInput::OnDisable()
{
    // A disabled input leaves the character free for other code to move.
    if (_character)
        _character->GetNavigator().SetForceHoldPosition(false);
}

GameCharacter& PlayerInput::Character() const
{
    return *_character;
}

}  // namespace game
