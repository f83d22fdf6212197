#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"

#include <optional>

namespace engine {

class Camera;
class RectTransform;

/// What a finger or the mouse is doing. Positions are screen pixels from the bottom left.
struct PointerEvent {
    static constexpr int MouseId = -1;

    int PointerId = MouseId;
    Vector2 Position;
    Vector2 Delta;  ///< Since the last frame.
    Vector2 PressPosition;
    Vector2 Wheel;
    Ref<Camera> PressCamera;  ///< Unset on an overlay.

    /// The pointer in the rectangle's own space; zero when it misses the rectangle's plane.
    Vector2 PositionIn(const RectTransform& rect) const;
};

/// Where a screen point meets the plane of a rectangle, in that one's own space. `camera` is null for an overlay.
std::optional<Vector2> ScreenToLocal(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);

// A component takes pointer events by deriving from these. Each kind goes to the nearest object, at or above the
// graphic that was hit, that has an enabled handler of that kind; and there to all such handlers.

class PressHandler {
public:
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    /// Wherever the pointer is by then; also when another object's drag takes the pointer over.
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    /// After the up, if the pointer is still over the object.
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}

protected:
    ~DragHandler() = default;
};

class WheelHandler {
public:
    virtual void OnWheel(const PointerEvent& event) = 0;

protected:
    ~WheelHandler() = default;
};

}  // namespace engine
