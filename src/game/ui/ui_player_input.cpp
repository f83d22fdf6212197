/*
 * Routes drags and lifts to two trackers and turns the moving pointer's drags into a direction for
 * the bound PlayerInput. A tracker that picks up a pointer while none is active makes it the
 * moving one, which also spawns the cursor. That pointer's lift, or disabling the panel while an
 * input is bound, clears the direction and releases the cursor.
 */
#include "game/ui/ui_player_input.h"

#include "engine/data/type_builder.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas_group.h"
#include "game/input/player_input.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_move_cursor.h"

namespace game {

using namespace engine;

namespace {

/// In screen widths, on both axes.
Vector2 ScreenWidths(Vector2 pixels)
{
    // Both axes are divided by the width, so equal pixels count the same across and down: on a
    // screen 1000 wide, (500, 250) becomes (0.5, 0.25).
    return pixels / static_cast<float>(Screen::Width());
}

void HideMovementTutorial()
{
    if (!GameUI::HasInstance())
        return;
    if (SceneObject* tutorial = GameUI::Instance().MovementTutorial())
        tutorial->SetActive(false);
}

}  // namespace

void UIPlayerInput::Describe(TypeBuilder<UIPlayerInput>& type)
{
    type.Requires<CanvasGroup>();
    type.Field("_alwaysVisible", &UIPlayerInput::_alwaysVisible);
    type.Field("_moveCursor", &UIPlayerInput::_moveCursor);
}

bool UIPlayerInput::PointerInput::OnDrag(const PointerEvent& event)
{
    if (_movingPointerId) {
        if (*_movingPointerId != event.PointerId)
            return false;
        _latestDragPositionToSampleMovingPointer = ScreenWidths(event.Position);
        return true;
    }
    _movingPointerId = event.PointerId;
    _latestDragPositionToSampleMovingPointer = ScreenWidths(event.Position);
    _dragSamples.push_back(_latestDragPositionToSampleMovingPointer);
    if (!_parent->_activeMovingPointerId)
        _parent->TakeMovingPointer(event);
    return true;
}

void UIPlayerInput::PointerInput::OnPointerUp(const PointerEvent& event)
{
    if (!_movingPointerId || *_movingPointerId != event.PointerId)
        return;
    _dragSamples.clear();
    // Has to come before the reset below: an emptied id would no longer match the active one, and
    // the movement would go on.
    if (_parent->_activeMovingPointerId == _movingPointerId)
        _parent->StopMoving();
    _movingPointerId.reset();
}

void UIPlayerInput::PointerInput::Clear()
{
    _dragSamples.clear();
    _movingPointerId.reset();
}

void UIPlayerInput::OnCreate()
{
    _pointerInput1 = PointerInput(*this);
    _pointerInput2 = PointerInput(*this);
    _canvasGroup = RequireComponent<CanvasGroup>();
}

void UIPlayerInput::OnEnable()
{
    _canvasGroup->SetAlpha(_alwaysVisible ? 1.0f : 0.0f);
    _canvasGroup->SetTakesHits(true);
}

void UIPlayerInput::OnDisable()
{
    // Deliberately nothing at all while no movement input is bound.
    if (!_playerInput)
        return;
    _canvasGroup->SetTakesHits(false);
    // Clear frees a tracker without ending the movement, so StopMoving follows to do that.
    _pointerInput1.Clear();
    _pointerInput2.Clear();
    StopMoving();
}

// Both trackers may end up following one pointer: the second keeps it when the first, freed by another pointer's
// lift, takes it again.
void UIPlayerInput::OnDrag(const PointerEvent& event)
{
    if (!_pointerInput1.OnDrag(event))
        _pointerInput2.OnDrag(event);
    HideMovementTutorial();
    _canvasGroup->SetAlpha(1.0f);
    // Runs after the trackers, so the very drag that takes a pointer and spawns the cursor already
    // sets a direction.
    if (_moveCursor && _playerInput && _activeMovingPointerId == event.PointerId)
        _playerInput->SetMoveDirection(_moveCursor->UpdateCursorPosition(event));
}

// Every lift counts as a release, followed or not, and hides the panel even while another pointer still drags.
void UIPlayerInput::OnPointerUp(const PointerEvent& event)
{
    if (!_playerInput)
        return;
    _playerInput->SetMoveRelease(true);
    _pointerInput1.OnPointerUp(event);
    _pointerInput2.OnPointerUp(event);
    if (!_alwaysVisible)
        _canvasGroup->SetAlpha(0.0f);
}

void UIPlayerInput::TakeMovingPointer(const PointerEvent& event)
{
    _activeMovingPointerId = event.PointerId;
    if (!_moveCursor)
        return;
    PointerEvent press = event;
    // The pointer may have travelled before its first drag event. Spawning at the press point lets
    // that travel count as deflection instead of being lost.
    press.Position = event.PressPosition;
    _moveCursor->SpawnJoystick(press);
}

void UIPlayerInput::StopMoving()
{
    _activeMovingPointerId.reset();
    // Passes no direction at all, unlike a centred knob, which gives a zero vector.
    if (_playerInput)
        _playerInput->SetMoveDirection(std::nullopt);
    if (_moveCursor)
        _moveCursor->Release();
}

PlayerInput* UIPlayerInput::GetPlayerInput() const
{
    return _playerInput.Get();
}

void UIPlayerInput::SetPlayerInput(PlayerInput* input)
{
    _playerInput = input;
}

}  // namespace game
