/*
 * Scrolls by writing the content's anchored position, whether the cause is a drag, the wheel,
 * coasting or a call from code. Drag and wheel handlers move it as events come in. OnLateFrame
 * then measures the speed during a drag or coasts without one, and updates thumbs and listeners if
 * the content's box has changed. The ends are kept by Correction, which compares that box with the
 * view in the view's own space. _velocity and _lastPosition carry the motion from one frame to the
 * next.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/ui/layout.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float RestingSpeed = 1.0f;       // units a second
constexpr float RestingDistance = 0.01f;   // units
constexpr float VelocityResponse = 20.0f;  // a second: how fast the measured speed follows the finger

/// How far the content follows a pull past its end: ever less, and never a whole view.
float Stretch(float pull, float viewLength)
{
    constexpr float Stiffness = 0.5f;
    // The sign survives, so both ends work alike. In a view of 100, a pull of 100 is eased to 50
    // and gives 50 * 100 / 150, about 33.
    const float eased = pull * Stiffness;
    return viewLength > 0.0f ? eased * viewLength / (std::abs(eased) + viewLength) : 0.0f;
}

}  // namespace

void ScrollView::Describe(TypeBuilder<ScrollView>& type)
{
    type.Base<CanvasPart>();
    type.Field("_content", &ScrollView::_content);
    type.Field("_viewport", &ScrollView::_viewport);
    type.Field("_isHorizontal", &ScrollView::_isHorizontal);
    type.Field("_isVertical", &ScrollView::_isVertical);
    type.Field("_edge", &ScrollView::_edge);
    type.Field("_springTime", &ScrollView::_springTime);
    type.Field("_friction", &ScrollView::_friction);
    type.Field("_wheelStep", &ScrollView::_wheelStep);
    type.Field("_horizontalThumb", &ScrollView::_horizontalThumb);
    type.Field("_verticalThumb", &ScrollView::_verticalThumb);
}

RectTransform& ScrollView::ViewRect() const
{
    return _viewport ? *_viewport : GetRectTransform();
}

void ScrollView::SetAxes(bool horizontal, bool vertical)
{
    _isHorizontal = horizontal;
    _isVertical = vertical;
}

Vector2 ScrollView::NormalizedPosition() const
{
    if (!_content)
        return {};
    const Rect view = ViewRect().LocalRect();
    const Rect area = ContentArea();
    Vector2 position;
    for (int axis = 0; axis < 2; ++axis) {
        const float range = area.Size[axis] - view.Size[axis];
        const float passed = view.Min[axis] - area.Min[axis];
        // With a view of 100 over content of 300 that starts 50 below it, this is 50 / 200 = 0.25.
        // Content that fits leaves no range to divide by, so the result is then 0 or 1.
        position[axis] = range > RestingDistance ? passed / range : passed > RestingDistance ? 1.0f : 0.0f;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vector2 position)
{
    SetNormalizedPosition(0, position.x);
    SetNormalizedPosition(1, position.y);
}

void ScrollView::SetNormalizedPosition(int axis, float position)
{
    if (!_content)
        return;
    Layout::Update();
    const Rect view = ViewRect().LocalRect();
    const Rect area = ContentArea();
    Vector2 target = _content->AnchoredPosition();
    // Solves NormalizedPosition for the content's low end and adds the difference. The position is
    // not clamped, and an axis that does not scroll is moved too.
    target[axis] += view.Min[axis] - position * (area.Size[axis] - view.Size[axis]) - area.Min[axis];
    _content->SetAnchoredPosition(target);
}

void ScrollView::OnBeginDrag(const PointerEvent& event)
{
    if (!_content)
        return;
    _isDragging = true;
    _dragPointerId = event.PointerId;
    _dragStartPointer = event.PositionIn(ViewRect());
    // Resetting _lastPosition keeps movement from before the drag out of the first measured speed.
    _lastPosition = _dragStartContentPosition = _content->AnchoredPosition();
    _velocity = {};
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    if (!_isDragging || event.PointerId != _dragPointerId || !_content)
        return;

    // Measured from the start of the drag rather than the last event, so the stretch below is
    // applied once to the whole pull and does not build up.
    const Vector2 wanted = _dragStartContentPosition + event.PositionIn(ViewRect()) - _dragStartPointer;
    const Vector2 correction = Correction(wanted - _content->AnchoredPosition());
    Vector2 position = wanted + correction;
    if (_edge == ScrollEdge::Elastic) {
        const Vector2 view = ViewRect().Size();
        // The position is at the end by now, and the correction points back inside, so subtracting
        // its stretch lets the content out again by the eased amount.
        position -= Vector2(Stretch(correction.x, view.x), Stretch(correction.y, view.y));
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(const PointerEvent& event)
{
    // The velocity stays as it is, and Coast goes on with it from the next late frame.
    if (event.PointerId == _dragPointerId)
        _isDragging = false;
}

void ScrollView::OnWheel(const PointerEvent& event)
{
    if (!_content)
        return;
    // A view that scrolls only sideways takes the ordinary wheel for that.
    const Vector2 notches = _isVertical ? -event.Wheel : Vector2(event.Wheel.y - event.Wheel.x, 0.0f);
    const Vector2 shift = notches * _wheelStep;
    // The correction for the shifted place is added at once, so the wheel stops at an end even
    // when the edge is elastic.
    MoveContent(_content->AnchoredPosition() + shift + Correction(shift));
    _velocity = {};
}

void ScrollView::OnLateFrame()
{
    if (!_content)
        return;
    Layout::Update();

    // A frame without time has no speed to measure, and the division needs a delta above zero.
    if (const float deltaTime = Time::UnscaledDelta(); deltaTime > 0.0f) {
        const Vector2 speed = (_content->AnchoredPosition() - _lastPosition) / deltaTime;
        if (_isDragging)
            _velocity = Lerp(_velocity, speed, deltaTime * VelocityResponse);
        else
            Coast(deltaTime);
    }

    const Rect area = ContentArea();
    const bool hasMoved = area != _lastArea;
    // Stored before the thumbs are placed, because PlaceThumb reads _lastArea.
    _lastArea = area;
    // Taken after coasting, so the next measured speed covers only what moves the content from
    // here on.
    _lastPosition = _content->AnchoredPosition();
    if (hasMoved) {
        PlaceThumb(_horizontalThumb.Get(), 0);
        PlaceThumb(_verticalThumb.Get(), 1);
        ValueChanged.Raise(NormalizedPosition());
    }
}

void ScrollView::OnDisable()
{
    _isDragging = false;
    _velocity = {};
}

void ScrollView::Coast(float deltaTime)
{
    const Vector2 start = _content->AnchoredPosition();
    // With no shift this is how far the content is outside its ends now, and zero on an axis that
    // is within them.
    const Vector2 correction = Correction({});
    Vector2 position = start;
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = _velocity[axis];
        // Past an elastic end the spring replaces friction. Each axis decides for itself, so one
        // can spring back while the other still glides.
        if (_edge == ScrollEdge::Elastic && std::abs(correction[axis]) > RestingDistance) {
            position[axis] =
                SmoothDamp(start[axis], start[axis] + correction[axis], speed, _springTime, Infinity, deltaTime);
        } else {
            // The exponential makes the decay independent of the frame rate: with a friction of
            // 2.5, a speed of 1000 is about 82 after a second.
            speed = std::abs(speed) > RestingSpeed ? speed * std::exp(-_friction * deltaTime) : 0.0f;
            position[axis] += speed * deltaTime;
        }
    }

    if (_edge == ScrollEdge::Clamped) {
        const Vector2 excess = Correction(position - start);
        // Picks for each axis either the whole excess or nothing, so gaps within the resting
        // distance cause no movement.
        position += glm::mix(Vector2(0.0f), excess, glm::greaterThan(glm::abs(excess), Vector2(RestingDistance)));
    }
    MoveContent(position);
}

Rect ScrollView::ContentArea() const
{
    const RectTransform& view = ViewRect();
    Vector2 low(Infinity);
    Vector2 high(-Infinity);
    // All four corners are needed, since rotated content can have its lowest point at any of them.
    // The content must be set.
    for (const Vector2& corner : _content->CornersIn(view.GetTransform())) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }

    // Content that is smaller than the view rests where its pivot says.
    const Vector2 spare = glm::max(view.Size() - (high - low), 0.0f);
    // With a view of 100, content of 60 and a pivot of 1, the spare 40 goes below the content. The
    // box then has the view's size, and lining the two up puts the content at the top.
    return {low - spare * _content->Pivot(), high - low + spare};
}

Vector2 ScrollView::Correction(Vector2 shift) const
{
    Vector2 correction;
    if (_edge == ScrollEdge::Open)
        return correction;

    const Rect view = ViewRect().LocalRect();
    const Rect area = ContentArea();
    for (int axis = 0; axis < 2; ++axis) {
        const float gapBelow = area.Min[axis] + shift[axis] - view.Min[axis];
        const float gapAbove = view.Max()[axis] - area.Max()[axis] - shift[axis];
        // The box is at least as long as the view, so there cannot be a real gap at both ends.
        // With a view from 0 to 100 and a box from -50 to 150, a shift of 80 leaves a gap of 30
        // below, and the correction is -30.
        if (Scrolls(axis))
            correction[axis] = gapBelow > 0.0f ? -gapBelow : std::max(gapAbove, 0.0f);
    }
    return correction;
}

void ScrollView::MoveContent(Vector2 position)
{
    const Vector2 current = _content->AnchoredPosition();
    _content->SetAnchoredPosition({_isHorizontal ? position.x : current.x, _isVertical ? position.y : current.y});
}

void ScrollView::PlaceThumb(RectTransform* thumb, int axis) const
{
    if (!thumb || _lastArea.Size[axis] <= 0.0f)
        return;
    const Rect view = ViewRect().LocalRect();
    Vector2 min = thumb->AnchorMin();
    Vector2 max = thumb->AnchorMax();
    // The thumb spans the view's share of the content: a view from 0 to 100 in a box from -50 to
    // 150 gives anchors of 0.25 and 0.75. The other axis keeps its anchors.
    min[axis] = InverseLerp(_lastArea.Min[axis], _lastArea.Max()[axis], view.Min[axis]);
    max[axis] = InverseLerp(_lastArea.Min[axis], _lastArea.Max()[axis], view.Max()[axis]);
    thumb->SetAnchors(min, max);
}

}  // namespace engine
