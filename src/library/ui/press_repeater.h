#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_event.h"

namespace engine {
class Button;
}

namespace library {

/// The base of the widgets that click a button again and again, on game time, while a pointer holds it down.
class PressRepeater : public engine::Component, public engine::PressHandler {
public:
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& /*event*/) override { _isHeld = false; }

    static void Describe(engine::TypeBuilder<PressRepeater>& type);

protected:
    PressRepeater() = default;

    void OnFrame() override;
    void OnDisable() override { _isHeld = false; }

    virtual engine::Button& RepeatedButton() const = 0;

private:
    float _firstTimeDelay = 0.5f;   // seconds, on top of the first interval
    float _timeBetweenCall = 0.1f;  // seconds

    bool _isHeld = false;
    float _lastTriggerEvent = 0.0f;  // game time; ahead of the clock during the first delay
};

}  // namespace library
