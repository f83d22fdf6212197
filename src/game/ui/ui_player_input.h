#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"

#include <deque>
#include <optional>

namespace engine {
class CanvasGroup;
}

namespace game {

class PlayerInput;
class UIMoveCursor;

/// The drag area of the joystick. It follows up to two pointers, takes the first that drags while none is active as
/// the moving one, and tells the movement input when a pointer lifts.
///
/// With a move cursor, the moving pointer's drag steers: the cursor appears where that pointer was pressed, and its
/// deflection is the stick's direction. The panel shows itself while it is dragged. Its canvas group's raycast
/// blocking keeps it taking pointers even while its alpha is 0.
class UIPlayerInput final : public engine::Component, public engine::PressHandler, public engine::DragHandler {
public:
    /// Follows one pointer from its first drag event on the panel until it lifts.
    class PointerInput {
    public:
        PointerInput() = default;
        explicit PointerInput(UIPlayerInput& parent) : _parent(parent) {}

        /// Whether this tracker takes the event: false while it follows another pointer.
        bool OnDrag(const engine::PointerEvent& event);
        /// Frees the tracker if the event is its pointer's.
        void OnPointerUp(const engine::PointerEvent& event);
        void Clear();

        std::optional<int> MovingPointerId() const { return _movingPointerId; }
        /// In screen widths: the first drag position of the followed pointer.
        const std::deque<engine::Vector2>& DragSamples() const { return _dragSamples; }
        /// In screen widths.
        engine::Vector2 LatestDragPosition() const { return _latestDragPositionToSampleMovingPointer; }

    private:
        engine::Ref<UIPlayerInput> _parent;
        std::optional<int> _movingPointerId;
        std::deque<engine::Vector2> _dragSamples;
        engine::Vector2 _latestDragPositionToSampleMovingPointer{0.0f};
    };

    /// Bound by the movement input itself, when it is created.
    PlayerInput* GetPlayerInput() const;
    void SetPlayerInput(PlayerInput* input);

    std::optional<int> ActiveMovingPointerId() const { return _activeMovingPointerId; }
    const PointerInput& PointerInput1() const { return _pointerInput1; }
    const PointerInput& PointerInput2() const { return _pointerInput2; }

    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    static void Describe(engine::TypeBuilder<UIPlayerInput>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeMovingPointer(const engine::PointerEvent& event);
    void StopMoving();

    bool _alwaysVisible = false;
    engine::Ref<UIMoveCursor> _moveCursor;
    PointerInput _pointerInput1;
    PointerInput _pointerInput2;
    std::optional<int> _activeMovingPointerId;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<PlayerInput> _playerInput;
};

}  // namespace game
