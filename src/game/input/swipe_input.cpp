/*
 * Follows a drag from press to release and reports it as events. Touch and mouse both feed OnMove,
 * which measures from the press point and locks a direction once the longer axis reaches the
 * threshold; the direction then stays fixed until the drag ends. A release passes an energy test
 * and then a distance test, and failing either turns the end into a cancel. The hint is scheduled
 * on enabling and removed by a lock or by disabling.
 */
#include "game/input/swipe_input.h"

#include "engine/data/type_builder.h"
#include "engine/platform/input.h"
#include "game/game.h"
#include "game/player_grid.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_energy.h"

#include <algorithm>

namespace game {

using namespace engine;

namespace {

constexpr float TutorialDelay = 1.5f;  // seconds

/// An exact diagonal has no direction of its own.
Direction DirectionOf(Vector2 drag, Direction onDiagonal)
{
    // The longer axis wins and its sign picks the side: (30, -50) is Bottom, since 50 beats 30 and
    // y is negative.
    if (std::abs(drag.x) > std::abs(drag.y))
        return drag.x > 0.0f ? Direction::Right : Direction::Left;
    if (std::abs(drag.y) > std::abs(drag.x))
        return drag.y > 0.0f ? Direction::Top : Direction::Bottom;
    return onDiagonal;
}

void SetTutorialActive(bool active)
{
    if (GameUI::HasInstance())
        GameUI::Instance().SwipeTutorial().SetActive(active);
}

Routine ShowTutorialAfter(float delay)
{
    if (delay > 0.0f)
        co_await Wait(delay);
    SetTutorialActive(true);
}

}  // namespace

void SwipeInput::Describe(TypeBuilder<SwipeInput>& type)
{
    type.Field("_offset", &SwipeInput::_offset);
}

void SwipeInput::OnCreate()
{
    SetEnabled(false);
}

void SwipeInput::OnEnable()
{
    ShowTutorial(TutorialDelay);
}

void SwipeInput::OnFrame()
{
    if (Input::Touches().empty())
        ReadMouse();
    else
        ReadTouch();
}

void SwipeInput::OnDisable()
{
    // Once the game has quit, no listener is called and the HUD is left alone.
    if (Game::Quitted())
        return;
    // Deliberately without the energy test.
    if (_hasLockedDirection)
        OnEndMoving();
    HideTutorial();
}

void SwipeInput::ReadTouch()
{
    // The position of an Ended touch is not read, so a release is judged by the last move.
    const Touch touch = Input::Touches().front();
    if (touch.Phase == TouchPhase::Began)
        _touchBeganPos = touch.Position;
    else if (touch.Phase == TouchPhase::Moved)
        OnMove(touch.Position);
    else if (touch.Phase == TouchPhase::Ended && _hasLockedDirection)
        Release();
    else if (touch.Phase == TouchPhase::Canceled && _hasLockedDirection)
        CancelDrag();
}

void SwipeInput::ReadMouse()
{
    // The press point is taken before the move is read, so that a new drag is not measured from
    // the previous press.
    if (Input::WasMousePressed())
        _touchBeganPos = Input::MousePosition();
    if (Input::IsMouseHeld())
        OnMove(Input::MousePosition());
    if (Input::WasMouseReleased() && _hasLockedDirection)
        Release();
}

void SwipeInput::OnMove(Vector2 position)
{
    _delta = position - _touchBeganPos;
    if (_hasLockedDirection) {
        InProgress.Raise(_lockedDirection);
    } else if (std::max(std::abs(_delta.x), std::abs(_delta.y)) >= static_cast<float>(_offset)) {
        // An exact diagonal repeats the direction of the previous swipe, or Left before there was
        // one.
        _lockedDirection = DirectionOf(_delta, _lockedDirection);
        _hasLockedDirection = true;
        Began.Raise(_lockedDirection);
        HideTutorial();
    }
}

void SwipeInput::Release()
{
    if (Game::Instance().Energy() >= PlayerGrid::EnergyCost) {
        OnEndMoving();
        GameUI::Instance().Energy().KillNoEnergyPopUp();
    } else {
        CancelDrag();
        GameUI::Instance().Energy().NoEnergyPopUp();
    }
}

// Both endings unlock first, so that a handler that switches the input off does not end the drag a second time.
void SwipeInput::OnEndMoving()
{
    // Measured along the locked direction only: with a threshold of 50, a drag locked to the right
    // at 60 and pulled back to 20 is cancelled.
    if (DistanceAlong(_lockedDirection, _delta) > static_cast<float>(_offset)) {
        _hasLockedDirection = false;
        End.Raise(_lockedDirection);
    } else {
        CancelDrag();
    }
}

void SwipeInput::CancelDrag()
{
    _hasLockedDirection = false;
    Cancel.Raise();
}

void SwipeInput::ShowTutorial(float delay)
{
    const bool isShown = GameUI::HasInstance() && GameUI::Instance().SwipeTutorial().IsActiveSelf();
    if (!isShown && !_tutorialCoroutine.IsRunning())
        _tutorialCoroutine = StartRoutine(ShowTutorialAfter(delay));
}

void SwipeInput::HideTutorial()
{
    // Stopped first, so that a hint still waiting out its delay cannot appear after this call.
    _tutorialCoroutine.Stop();
    SetTutorialActive(false);
}

}  // namespace game
