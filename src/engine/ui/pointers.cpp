/*
 * Follows each pointer from press to release and sends the events to components. Dispatch feeds
 * the touches and then the mouse into Begin, Move and End, which share one Press per pointer id.
 * Begin hit-tests the point and fixes the objects that take the press and the drag; Move and End
 * keep to those targets, wherever the pointer has gone. HitTest runs again at the release, to
 * decide on a click, and for the wheel, which needs no press.
 */
#include "engine/ui/pointers.h"

#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/rendering/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvases.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"

#include <algorithm>
#include <map>

namespace engine::Pointers {
namespace {

/// A pointer that is down.
struct Press {
    PointerEvent Event;
    Ref<SceneObject> Pressed;
    Ref<SceneObject> Dragged;
    bool IsDragging = false;
};

struct State {
    std::map<int, Press> Presses;  // by pointer id
};

// The clip is tested in the root canvas's space and the hit area in the graphic's own, hence the
// two points.
bool IsHit(const CanvasScan::Entry& entry, Vector2 screenPoint, Vector2 rootPoint, const Camera* camera)
{
    if (!entry.Found->TakesHits() || (entry.Place.Clip && !entry.Place.Clip->Contains(rootPoint)))
        return false;
    const std::optional<Vector2> point = ScreenToLocal(entry.Found->GetRectTransform(), screenPoint, camera);
    return point && entry.Found->HitArea().Contains(*point);
}

template <class Handler>
Handler* AsHandler(Component* component)
{
    return component && component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

template <class Handler>
SceneObject* FindTarget(const Graphic* hit)
{
    for (const Transform* above = hit ? &hit->GetTransform() : nullptr; above; above = above->Parent()) {
        if (std::ranges::any_of(above->GetObject().Components(), AsHandler<Handler>))
            return &above->GetObject();
    }
    return nullptr;
}

template <class Handler>
void Send(Ref<SceneObject> target, void (Handler::*hook)(const PointerEvent&), const PointerEvent& event)
{
    if (!target)
        return;
    for (const Ref<Component>& component : target->GetComponents<Component>()) {
        // Asked anew for each component, as an earlier hook may have switched a later one off.
        if (Handler* handler = AsHandler<Handler>(component.Get()))
            Log::Guarded([&] { (handler->*hook)(event); });
    }
}

void Begin(int pointerId, Vector2 position)
{
    const Graphic* hit = HitTest(position);
    if (!hit)
        return;

    Press& press = PerEngine<State>().Presses[pointerId];
    // Replaces the whole press, so a drag left over under the same id is forgotten.
    press = {.Event = {.PointerId = pointerId,
                       .Position = position,
                       .PressPosition = position,
                       .PressCamera = Canvas::Above(hit->GetTransform()).GetCamera()},
             .Pressed = FindTarget<PressHandler>(hit),
             .Dragged = FindTarget<DragHandler>(hit)};
    Send(press.Pressed, &PressHandler::OnPointerDown, press.Event);
}

void Move(int pointerId, Vector2 position)
{
    auto& presses = PerEngine<State>().Presses;
    const auto entry = presses.find(pointerId);
    if (entry == presses.end())
        return;

    Press& press = entry->second;
    PointerEvent& event = press.Event;
    event.Delta = position - event.Position;
    // Kept current even when nothing is dragged, because End hit-tests this position.
    event.Position = position;
    if (!press.Dragged || event.Delta == Vector2(0.0f))
        return;

    if (!press.IsDragging) {
        // Measured from where the press began, so slow moves add up. On a screen 1000 pixels wide,
        // 14 pixels are still a press and 16 are a drag.
        if (Distance(position, event.PressPosition) < DragThreshold * static_cast<float>(Screen::Width()))
            return;
        press.IsDragging = true;
        // The pressed object gets its up now and is cleared, so that End sends it neither a second
        // up nor a click. An object that takes both the press and the drag stays pressed.
        if (press.Pressed != press.Dragged)
            Send(std::exchange(press.Pressed, {}), &PressHandler::OnPointerUp, event);
        Send(press.Dragged, &DragHandler::OnBeginDrag, event);
    }
    Send(press.Dragged, &DragHandler::OnDrag, event);
}

void End(int pointerId, bool mayClick)
{
    // Taken out of the map before any hook runs; the node handle keeps the press alive until the
    // function returns.
    const auto entry = PerEngine<State>().Presses.extract(pointerId);
    if (!entry)
        return;

    const Press& press = entry.mapped();
    // Decided before the up is sent, as its hook may move or hide what lies under the pointer.
    const bool isClick =
        mayClick && press.Pressed && press.Pressed == FindTarget<PressHandler>(HitTest(press.Event.Position));
    Send(press.Pressed, &PressHandler::OnPointerUp, press.Event);
    if (isClick)
        Send(press.Pressed, &PressHandler::OnPointerClick, press.Event);
    if (press.IsDragging)
        Send(press.Dragged, &DragHandler::OnEndDrag, press.Event);
}

void DispatchTouch(const Touch& touch)
{
    if (touch.Phase == TouchPhase::Began)
        Begin(touch.FingerId, touch.Position);
    else
        Move(touch.FingerId, touch.Position);
    if (touch.IsOver())
        End(touch.FingerId, touch.Phase == TouchPhase::Ended);
}

void DispatchMouse()
{
    const Vector2 position = Input::MousePosition();
    if (Input::WasMousePressed())
        Begin(PointerEvent::MouseId, position);
    else
        Move(PointerEvent::MouseId, position);
    // Not an else: a press and release within one frame run Begin and End in the same call and can
    // still click. Without a press, End does nothing.
    if (!Input::IsMouseHeld())
        End(PointerEvent::MouseId, true);

    if (const Vector2 wheel = Input::WheelDelta(); wheel != Vector2(0.0f))
        Send<WheelHandler>(FindTarget<WheelHandler>(HitTest(position)), &WheelHandler::OnWheel,
                           {.Position = position, .Wheel = wheel});
}

}  // namespace

Graphic* HitTest(Vector2 screenPoint)
{
    // The order of drawing: overlays last, then by sorting, then far to near.
    using Height = std::tuple<bool, CanvasSorting, float>;

    Graphic* top = nullptr;
    Height topHeight;
    for (const Canvas* root : Canvases::Roots()) {
        const bool isOverlay = root->Mode() == CanvasMode::Overlay;
        const Camera* camera = root->GetCamera();
        const std::optional<Vector2> rootPoint = ScreenToLocal(root->GetRectTransform(), screenPoint, camera);
        // ScreenToLocal treats a missing camera as an overlay, so other canvases without one are
        // dropped here, before the camera is used below.
        if (!rootPoint || (!isOverlay && !camera))
            continue;

        const float nearness = isOverlay ? 0.0f : -camera->WorldToScreen(root->GetTransform().Position()).z;
        for (const CanvasScan::Entry& entry : PerEngine<CanvasScan>().Run(*root, CanvasScan::Purpose::Hits)) {
            const Height height{isOverlay, entry.Place.Sorting, nearness};
            // At equal height the later entry wins. The first hit needs the !top test, because the
            // default height has a nearness of 0, while a canvas 5 in front of its camera has -5.
            if ((!top || height >= topHeight) && IsHit(entry, screenPoint, *rootPoint, camera)) {
                top = entry.Found;
                topHeight = height;
            }
        }
    }
    return top;
}

void Dispatch()
{
    for (const Touch& touch : Input::Touches())
        DispatchTouch(touch);
    DispatchMouse();
}

}  // namespace engine::Pointers
