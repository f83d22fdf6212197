#pragma once

#include "engine/math/vector.h"

#include <span>

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger in one frame.
struct Touch {
    int FingerId = 0;  ///< The lowest number that was free when the finger came down.
    TouchPhase Phase = TouchPhase::Began;
    Vector2 Position;
    Vector2 Delta;  ///< Since the last frame.

    bool IsOver() const { return Phase == TouchPhase::Ended || Phase == TouchPhase::Canceled; }
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

/// The fingers and the mouse as they stand in this frame. Positions are screen pixels from the bottom left.
namespace Input {

/// In the order in which they came down. A touch that has ended is listed in that one frame.
std::span<const Touch> Touches();

Vector2 MousePosition();
/// True already in the frame in which the button went down, and no longer in the frame in which it went up.
bool IsMouseHeld(MouseButton button = MouseButton::Left);
bool WasMousePressed(MouseButton button = MouseButton::Left);
bool WasMouseReleased(MouseButton button = MouseButton::Left);
/// Notches in this frame; y is positive away from the user.
Vector2 WheelDelta();

// The event pump feeds the input through these, and so may a test or a tool. What is fed shows from the next frame on,
// one phase a frame: a press, a move and a release that are fed together take three frames.

/// `finger` is any number that tells the fingers apart.
void FeedTouchDown(long long finger, Vector2 position);
void FeedTouchMove(long long finger, Vector2 position);
void FeedTouchUp(long long finger, Vector2 position);
void FeedMouseMove(Vector2 position);
void FeedMouseButton(MouseButton button, bool isDown);
void FeedWheel(Vector2 delta);
/// Cancels every touch and releases the mouse's buttons.
void FeedFocusLost();

/// The frame loop calls this, to take in what has been fed.
void BeginFrame();

}  // namespace Input
}  // namespace engine
