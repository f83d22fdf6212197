#pragma once

#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class RectTransform;
struct PointerEvent;
}  // namespace engine

namespace game {

/// The floating joystick: a base that jumps to where a pointer is pressed inside its parent rect, and a knob that
/// follows the pointer without leaving the circle that its own parent rect allows.
///
/// The base and the knob move only through their anchors, and keep their sizes and offsets from the scene. The knob's
/// parent needs its pivot at its centre, and must be wider than the knob.
class UIMoveCursor final : public engine::Component {
public:
    /// Places the base at the event's point, shows it, and centres the knob.
    void SpawnJoystick(const engine::PointerEvent& event);
    /// Moves the knob to the event's point, and returns the deflection.
    engine::Vector2 UpdateCursorPosition(const engine::PointerEvent& event);
    /// A point in the base's parent, from its pivot. The base's anchor stays inside that rect.
    void SetPosition(engine::Vector2 point);
    /// A point in the knob's parent, from its pivot. Returns the deflection: a vector of length 0 to 1.
    engine::Vector2 SetDirection(engine::Vector2 point);
    /// The base goes back to its home anchors and the knob to the centre; the base stays shown.
    void Release();

    /// A count: the widget is dimmed while it is above 0.
    int IsDisabled() const { return _isDisabled; }
    void SetDisabled(int count);
    /// A count: the widget is invisible while it is above 0.
    int IsHidden() const { return _isHidden; }
    void SetHidden(int count);
    void UpdateAlpha();

    static void Describe(engine::TypeBuilder<UIMoveCursor>& type);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void SetUp();

    engine::Ref<engine::RectTransform> _joystickCursor;
    int _isDisabled = 0;
    int _isHidden = 0;
    engine::Ref<engine::RectTransform> _joystickZone;
    engine::Ref<engine::RectTransform> _joystickZoneSpawn;
    engine::Ref<engine::RectTransform> _joystickCursorSpawn;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Vector2 _defaultArchorMin{0.5f};
    engine::Vector2 _defaultArchorMax{0.5f};
};

}  // namespace game
