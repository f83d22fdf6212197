#pragma once

#include "engine/ui/scroll_view.h"

namespace library {

/// A scroll view whose content also zooms, by the wheel and by a pinch about the point between the fingers.
///
/// The newest pointer pans, and the newest two pinch. Anchor the content at the view's pivot.
class ZoomableScrollRect final : public engine::ScrollView {
public:
    static constexpr float ZoomPerNotch = 0.1f;

    // New limits hold from the next zoom on.
    float ZoomMin() const { return _zoomMin; }
    void SetZoomMin(float zoom) { _zoomMin = zoom; }
    float ZoomMax() const { return _zoomMax; }
    void SetZoomMax(float zoom) { _zoomMax = zoom; }

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

    static void Describe(engine::TypeBuilder<ZoomableScrollRect>& type);

protected:
    void OnLateFrame() override;
    void OnDisable() override;

private:
    static constexpr int NoDriver = -1;  // deliberately the mouse's id too
    static constexpr float NoPinch = -1.0f;

    struct Pointer {
        int Id;
        engine::Vector2 Position;  // in the view's space
    };

    float Zoom() const;
    void SetZoom(float zoom) const;
    float PinchDistance() const;
    void RebasePinch();
    void PivotOn(engine::Vector2 viewPoint);
    /// Moves the rectangle's pivot, and leaves the rectangle where it is on the screen.
    void SetPivot(engine::RectTransform& rect, engine::Vector2 pivot);

    float _zoomMin = 0.1f;
    float _zoomMax = 100.0f;

    std::vector<Pointer> _pointers;  // in the order in which their drags began
    int _driverPointerId = NoDriver;
    float _pinchStartDistance = NoPinch;
    float _pinchStartZoom = NoPinch;
};

}  // namespace library
