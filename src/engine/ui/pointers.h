#pragma once

#include "engine/math/vector.h"

namespace engine {

class Graphic;

/// Turns touches and the mouse into pointer events. It only reads the input, so the game sees every swipe as well.
namespace Pointers {

/// How far a press must move to become a drag, as a fraction of the screen's width.
inline constexpr float DragThreshold = 0.015f;

/// The topmost graphic that takes a hit at this screen point.
Graphic* HitTest(Vector2 screenPoint);

/// The engine calls this once a frame.
void Dispatch();

}  // namespace Pointers
}  // namespace engine
