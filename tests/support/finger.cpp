/*
 * Turns gestures into touch events for the engine's input, stepping the sandbox after each so that
 * the game sees it before the next; `_point` carries the last position fed from one call to the
 * next.
 */
#include "support/finger.h"

#include "engine/platform/input.h"
#include "engine/rendering/camera.h"
#include "engine/ui/canvas.h"

namespace support {

using namespace engine;

Vector2 ScreenPointOf(const SceneObject& object)
{
    const auto corners = object.RequireComponent<RectTransform>().WorldCorners();
    const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    const Camera* camera = Canvas::Above(object.GetTransform()).GetCamera();
    return camera ? camera->WorldToScreen(middle) : middle;
}

Finger& Finger::Down(Vector2 point)
{
    _point = point;
    Input::FeedTouchDown(_number, point);
    _sandbox.Step();
    return *this;
}

Finger& Finger::MoveTo(Vector2 point, int frames)
{
    const Vector2 start = _point;
    for (int frame = 1; frame <= frames; ++frame) {
        // Over 4 frames the finger covers 0.25, 0.5, 0.75, then 1 of the way; with 0 frames it
        // stays put.
        _point = Lerp(start, point, static_cast<float>(frame) / static_cast<float>(frames));
        Input::FeedTouchMove(_number, _point);
        _sandbox.Step();
    }
    return *this;
}

Finger& Finger::Hold(float seconds)
{
    _sandbox.Run(seconds);
    return *this;
}

void Finger::Up()
{
    Input::FeedTouchUp(_number, _point);
    _sandbox.Step();
}

}  // namespace support
