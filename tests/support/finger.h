#pragma once

#include "support/sandbox.h"

namespace support {

/// Where the middle of a UI object's rectangle is on the screen, under an overlay or a world canvas.
engine::Vector2 ScreenPointOf(const engine::SceneObject& object);

/// Touches the screen through the real input, and steps the frames that this takes. Positions are screen pixels from
/// the bottom left.
///
///     Finger(*this).Tap(button);
///     Finger(*this).Drag({540, 800}, {540, 1200});
class Finger {
public:
    /// Fingers that are down together need different numbers.
    explicit Finger(Sandbox& sandbox, int number = 0) : _sandbox(sandbox), _number(number) {}

    // Each of these ends with the frame in which the game has seen it.

    Finger& Down(engine::Vector2 point);
    /// In a straight line, at a steady speed.
    Finger& MoveTo(engine::Vector2 point, int frames = 1);
    Finger& Hold(float seconds);
    void Up();

    void Tap(engine::Vector2 point) { Down(point).Up(); }
    /// Taps where the object is; whatever lies on top there takes it.
    void Tap(const engine::SceneObject& object) { Tap(ScreenPointOf(object)); }
    void Tap(const engine::Component& component) { Tap(component.GetObject()); }
    /// Lifts while still moving, as a swipe does.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 10) { Down(from).MoveTo(to, frames).Up(); }

private:
    Sandbox& _sandbox;
    int _number;
    engine::Vector2 _point;
};

}  // namespace support
