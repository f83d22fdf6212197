/*
 * Turns pointer drags and wheel turns into panning and a uniform scale of the scrolled content.
 * The drag callbacks keep a list of the pointers being dragged, in the view's space, and let just
 * one of them drive the base view's pan. OnLateFrame does the scaling, comparing the newest two
 * pointers with the distance and zoom stored when the pinch was last rebased.
 */
#include "library/ui/zoomable_scroll_rect.h"

#include "engine/data/type_builder.h"
#include "engine/platform/input.h"
#include "library/extenders/number_extenders.h"

#include <algorithm>

namespace library {

using namespace engine;

void ZoomableScrollRect::Describe(TypeBuilder<ZoomableScrollRect>& type)
{
    type.Base<ScrollView>();
    type.Field("_zoomMin", &ZoomableScrollRect::_zoomMin);
    type.Field("_zoomMax", &ZoomableScrollRect::_zoomMax);
}

void ZoomableScrollRect::OnBeginDrag(const PointerEvent& event)
{
    _pointers.push_back({event.PointerId, event.PositionIn(ViewRect())});
    // A third finger deliberately starts no new pinch, so the zoom jumps.
    if (_pointers.size() == 2 && Content()) {
        // Must come before PivotOn, which reads the start zoom stored here.
        RebasePinch();
        PivotOn((_pointers[0].Position + _pointers[1].Position) * 0.5f);
    }
    _driverPointerId = event.PointerId;
    ScrollView::OnBeginDrag(event);
}

void ZoomableScrollRect::OnDrag(const PointerEvent& event)
{
    // A pointer that does not pan is still tracked, since it changes the pinch distance.
    if (const auto pointer = std::ranges::find(_pointers, event.PointerId, &Pointer::Id); pointer != _pointers.end())
        pointer->Position = event.PositionIn(ViewRect());
    if (event.PointerId == _driverPointerId)
        ScrollView::OnDrag(event);
}

void ZoomableScrollRect::OnEndDrag(const PointerEvent& event)
{
    if (const auto pointer = std::ranges::find(_pointers, event.PointerId, &Pointer::Id); pointer != _pointers.end()) {
        // True for one of the newest two: of three fingers, lifting the second gives 2 and
        // rebases, lifting the first gives 3 and leaves the pinch alone. Without the rebase, the
        // new pair would be measured against the old pair's distance.
        const bool wasPinching = _pointers.end() - pointer <= 2;
        _pointers.erase(pointer);
        if (_pointers.size() < 2)
            _pinchStartDistance = _pinchStartZoom = NoPinch;
        else if (wasPinching && Content())
            RebasePinch();
    }

    if (event.PointerId == _driverPointerId) {
        ScrollView::OnEndDrag(event);
        _driverPointerId = _pointers.empty() ? NoDriver : _pointers.back().Id;
    }
}

void ZoomableScrollRect::OnLateFrame()
{
    ScrollView::OnLateFrame();
    // The wheel wins over a pinch in the same frame. A pinch begun 100 apart at zoom 1.5 gives
    // zoom 3 at 200 apart; a start distance of zero is skipped, as it would be divided by.
    if (!Content())
        return;

    // The wheel deliberately zooms every view, wherever the mouse is.
    if (const float wheel = Input::WheelDelta().y; wheel != 0.0f)
        SetZoom(Zoom() * (1.0f + ZoomPerNotch * wheel));
    else if (_pinchStartDistance > 0.0f)
        SetZoom(PinchDistance() / _pinchStartDistance * _pinchStartZoom);
}

void ZoomableScrollRect::OnDisable()
{
    ScrollView::OnDisable();
    // The drags that are under way will send no end.
    _pointers.clear();
    _driverPointerId = NoDriver;
    _pinchStartDistance = _pinchStartZoom = NoPinch;
}

float ZoomableScrollRect::Zoom() const
{
    return Content()->GetTransform().LocalScale().x;
}

void ZoomableScrollRect::SetZoom(float zoom) const
{
    Content()->GetTransform().SetLocalScale(Vector3(Range(zoom, _zoomMin, _zoomMax)));
}

float ZoomableScrollRect::PinchDistance() const
{
    return glm::distance(_pointers.back().Position, _pointers[_pointers.size() - 2].Position);
}

void ZoomableScrollRect::RebasePinch()
{
    _pinchStartDistance = PinchDistance();
    _pinchStartZoom = Zoom();
}

/// Makes later zooms turn about the point.
void ZoomableScrollRect::PivotOn(Vector2 viewPoint)
{
    RectTransform& content = *Content();
    const Vector2 size = content.Size();
    const float zoom = _pinchStartZoom;
    // A content without an area has no point to turn about.
    if (size.x == 0.0f || size.y == 0.0f || zoom == 0.0f)
        return;

    // The point in the content's own unscaled space, from its lower left corner.
    const Vector2 point = (content.Pivot() * size * zoom - content.AnchoredPosition() + viewPoint) / zoom;
    SetPivot(content, glm::clamp(point / size, 0.0f, 1.0f));
}

void ZoomableScrollRect::SetPivot(RectTransform& rect, Vector2 pivot)
{
    // With size 200, scale 2 and a pivot going from 0.5 to 0.75, the shift is -100, so the
    // anchored position rises by 100 to make up for it. The stored drag start moves along, to keep
    // a pan under way consistent.
    const Vector2 shift = (rect.Pivot() - pivot) * rect.Size() * rect.GetTransform().LocalScale().x;
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(rect.AnchoredPosition() - shift);
    _dragStartContentPosition -= shift;
}

}  // namespace library
