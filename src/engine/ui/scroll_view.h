#pragma once

#include "engine/core/enum_names.h"
#include "engine/ui/canvas_part.h"
#include "engine/ui/pointer_event.h"

namespace engine {

/// What happens at the content's ends.
enum class ScrollEdge { Elastic, Clamped, Open };
ENUM_NAMES(ScrollEdge, Elastic, Clamped, Open)

/// Moves a content rectangle behind a viewport, by drag, inertia and the wheel. It runs on unscaled time.
///
/// The viewport needs a RectMask to hide the rest, and a graphic (a clear one will do) to take drags between the items.
class ScrollView : public CanvasPart, public DragHandler, public WheelHandler {
public:
    /// Raised with the normalized position, late in each frame in which the content has moved or been resized.
    Event<Vector2> ValueChanged;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    /// The viewport, or the view's own rectangle when none is set.
    RectTransform& ViewRect() const;

    bool IsHorizontal() const { return _isHorizontal; }
    bool IsVertical() const { return _isVertical; }
    void SetAxes(bool horizontal, bool vertical);
    bool IsDragging() const { return _isDragging; }

    /// Of the content's anchored position, in units a second.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }

    /// (0, 0) shows the content's bottom left and (1, 1) its top right. Past an end it leaves that range.
    Vector2 NormalizedPosition() const;
    /// These leave the velocity alone.
    void SetNormalizedPosition(Vector2 position);
    void SetHorizontalPosition(float position) { SetNormalizedPosition(0, position); }
    void SetVerticalPosition(float position) { SetNormalizedPosition(1, position); }

    /// The pointer that began last drags. A drag that has ended takes no more drag events.
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    static void Describe(TypeBuilder<ScrollView>& type);

protected:
    void OnLateFrame() override;
    void OnDisable() override;

    /// Moves the content while no pointer holds it.
    virtual void Coast(float deltaTime);
    /// The content's box in the view's space, widened to the view where it is smaller.
    Rect ContentArea() const;

    /// The content's anchored position when the drag began; the drag offsets it by the pointer's movement.
    Vector2 _dragStartContentPosition;

private:
    bool Scrolls(int axis) const { return axis == 0 ? _isHorizontal : _isVertical; }
    void SetNormalizedPosition(int axis, float position);
    /// What would bring the content back to its ends after it had moved by `shift`.
    Vector2 Correction(Vector2 shift) const;
    void MoveContent(Vector2 position);
    void PlaceThumb(RectTransform* thumb, int axis) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _isHorizontal = false;
    bool _isVertical = true;
    ScrollEdge _edge = ScrollEdge::Elastic;
    float _springTime = 0.1f;             // seconds
    float _friction = 2.5f;               // the speed falls by a factor of e this many times a second
    float _wheelStep = 90.0f;             // units for each notch
    Ref<RectTransform> _horizontalThumb;  // each is anchored over the visible share of its parent
    Ref<RectTransform> _verticalThumb;

    Vector2 _velocity;
    Vector2 _dragStartPointer;
    Vector2 _lastPosition;
    Rect _lastArea;
    int _dragPointerId = 0;
    bool _isDragging = false;
};

}  // namespace engine
