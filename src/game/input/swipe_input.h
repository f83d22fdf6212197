#pragma once

#include "engine/scene/component.h"
#include "game/input/direction.h"

namespace game {

/// Turns a drag of the first finger, or of the mouse, into a swipe in one of four directions.
///
/// A drag locks its direction once it has gone far enough, and then ends with exactly one End or Cancel. The component
/// starts switched off, and is on only during a play; it also shows the swipe hint to a player who hesitates.
class SwipeInput final : public engine::Component {
public:
    engine::Event<Direction> Began;
    /// In each later frame in which the drag has moved.
    engine::Event<Direction> InProgress;
    engine::Event<Direction> End;
    /// The drag was pulled back, lost its touch, or could not be paid for.
    engine::Event<> Cancel;

    /// From the press to where the drag last was, in screen pixels.
    engine::Vector2 Delta() const { return _delta; }

    static void Describe(engine::TypeBuilder<SwipeInput>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void ReadTouch();
    void ReadMouse();
    void OnMove(engine::Vector2 position);
    void Release();
    void OnEndMoving();
    void CancelDrag();
    void ShowTutorial(float delay);
    void HideTutorial();

    int _offset = 0;  // the threshold, in screen pixels

    engine::Vector2 _touchBeganPos{};
    engine::Vector2 _delta{};
    bool _hasLockedDirection = false;
    Direction _lockedDirection = Direction::Left;
    engine::RoutineHandle _tutorialCoroutine;
};

}  // namespace game
