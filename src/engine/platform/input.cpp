/*
 * Holds the fed pointer events and releases them to the game frame by frame. The Feed functions
 * queue events in Fingers or Mouse, and Input::BeginFrame applies as many as can be shown without
 * hiding a phase or a button change, leaving the rest for later frames. The getters read only the
 * applied state, so their answers hold still until the next BeginFrame. Both classes live per
 * engine.
 */
#include "engine/platform/input.h"

#include "engine/core/per_engine.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

/// Turns the fingers' events, of which a frame may bring any number, into one phase a frame for each finger.
class Fingers {
public:
    std::span<const Touch> Touches() const { return _touches; }

    // Checks against _down, the state as fed, and drops what does not fit it: a second Began of a
    // finger that is down, or a move or end of one that is not. The queue therefore holds, for
    // each finger, a Began, then moves, then one end.
    void Feed(long long finger, TouchPhase phase, Vector2 position = {})
    {
        const bool isDown = std::ranges::count(_down, finger) > 0;
        if (isDown == (phase == TouchPhase::Began))
            return;
        if (phase == TouchPhase::Began)
            _down.push_back(finger);
        else if (phase != TouchPhase::Moved)
            std::erase(_down, finger);
        _queue.push_back({finger, phase, position});
    }

    void CancelAll()
    {
        // Feed takes the finger out of _down, which is what ends this loop.
        while (!_down.empty())
            Feed(_down.front(), TouchPhase::Canceled);
    }

    void BeginFrame()
    {
        // Walks backwards, so that erasing an entry does not shift those still to be visited. Both
        // vectors lose the same index, which keeps them in step.
        for (std::size_t i = _touches.size(); i-- > 0;) {
            if (_touches[i].IsOver()) {
                _touches.erase(_touches.begin() + static_cast<std::ptrdiff_t>(i));
                _fingers.erase(_fingers.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                _touches[i].Phase = TouchPhase::Stationary;
                _touches[i].Delta = {};
            }
        }

        // Once one of a finger's events has to wait for a later frame, so do all that follow it.
        std::size_t kept = 0;
        // Packs the waiting events to the front of the queue while reading it, which works because
        // kept never passes the event being read. For a press, move and release fed together, the
        // first frame applies Began, the second Moved and the third Ended; the touch is removed at
        // the start of the fourth. Other fingers' events are not held up.
        for (const FingerEvent& event : _queue) {
            const auto waiting = std::span(_queue).first(kept);
            if (std::ranges::count(waiting, event.Finger, &FingerEvent::Finger) > 0 || !Apply(event))
                _queue[kept++] = event;
        }
        _queue.resize(kept);
    }

private:
    struct FingerEvent {
        long long Finger;
        TouchPhase Phase;
        Vector2 Position;
    };

    /// False when the finger already has another phase in this frame.
    bool Apply(const FingerEvent& event)
    {
        const auto known = std::ranges::find(_fingers, event.Finger);
        // An unknown finger's event can only be a Began, since Feed queues nothing else for a
        // finger that is up.
        if (known == _fingers.end()) {
            _touches.push_back({FreeId(), TouchPhase::Began, event.Position});
            _fingers.push_back(event.Finger);
            return true;
        }

        Touch& touch = _touches[static_cast<std::size_t>(known - _fingers.begin())];
        const bool isMove = event.Phase == TouchPhase::Moved;
        // A move to the same place is used up without spending the frame's phase, so an Ended
        // behind it need not wait for it.
        if (isMove && event.Position == touch.Position)
            return true;
        // Only moves share a frame. A Began for a finger whose touch ended in this frame also
        // waits here, until that touch has been removed.
        if (touch.Phase != TouchPhase::Stationary && !(isMove && touch.Phase == TouchPhase::Moved))
            return false;

        touch.Phase = event.Phase;
        if (isMove) {
            // Merged moves add up: from x = 0 to 3 and then to 5 gives a delta of 5. An end
            // carries no position, so the touch keeps its last one.
            touch.Delta += event.Position - touch.Position;
            touch.Position = event.Position;
        }
        return true;
    }

    // With numbers 0 and 2 in use it gives 1. A touch that ended in this frame still holds its
    // number.
    int FreeId() const
    {
        int id = 0;
        while (std::ranges::count(_touches, id, &Touch::FingerId) > 0)
            ++id;
        return id;
    }

    std::vector<Touch> _touches;
    std::vector<long long> _fingers;  // beside _touches
    std::vector<long long> _down;     // as fed, which may be frames ahead
    std::vector<FingerEvent> _queue;
};

/// Spreads the mouse's events over frames in the same way: a button's frame shows the place where it changed, and the
/// last motion of a drag is seen with the button still held.
class Mouse {
public:
    struct Button {
        bool IsHeld = false;
        bool HasChanged = false;
    };

    Vector2 Position() const { return _position; }
    Vector2 Wheel() const { return _wheel; }
    const Button& Get(MouseButton button) const { return _buttons.at(static_cast<std::size_t>(button)); }

    void FeedMove(Vector2 position) { _queue.push_back({.Position = position}); }
    void FeedButton(MouseButton button, bool isDown) { _queue.push_back({.Which = button, .IsDown = isDown}); }
    void FeedWheel(Vector2 delta) { _fedWheel += delta; }

    // Applies events strictly in order and stops at the first that must wait, so one waiting event
    // holds back all behind it, whichever button they concern. Take a press at (10, 10), a drag to
    // (20, 10) and a release: the press shows in the first frame, the motion in the second and the
    // release in the third.
    void BeginFrame()
    {
        // The wheel skips the queue: everything fed since the last frame shows at once, as a sum.
        _wheel = std::exchange(_fedWheel, {});
        _hasMoved = false;
        for (Button& button : _buttons)
            button.HasChanged = false;

        auto next = _queue.begin();
        while (next != _queue.end() && Apply(*next))
            ++next;
        _queue.erase(_queue.begin(), next);
    }

private:
    struct MouseEvent {
        std::optional<MouseButton> Which;  // none for a move
        bool IsDown = false;
        Vector2 Position;
    };

    bool Apply(const MouseEvent& event)
    {
        if (!event.Which) {
            if (event.Position == _position)
                return true;
            // Moving now would show the button's change at the wrong place.
            if (std::ranges::any_of(_buttons, &Button::HasChanged))
                return false;
            _position = event.Position;
            _hasMoved = true;
            return true;
        }

        Button& button = _buttons.at(static_cast<std::size_t>(*event.Which));
        // A repeated press, or the release of a button that is up, is used up without effect.
        if (button.IsHeld == event.IsDown)
            return true;
        // A button changes once a frame at most. A release also waits out a frame with motion, but
        // a press may share it, as it then shows at the new position.
        if (button.HasChanged || (_hasMoved && !event.IsDown))
            return false;
        button = {event.IsDown, true};
        return true;
    }

    std::array<Button, 3> _buttons;
    Vector2 _position;
    Vector2 _wheel;
    Vector2 _fedWheel;
    bool _hasMoved = false;
    std::vector<MouseEvent> _queue;
};

}  // namespace

void Input::BeginFrame()
{
    PerEngine<Fingers>().BeginFrame();
    PerEngine<Mouse>().BeginFrame();
}

std::span<const Touch> Input::Touches()
{
    return PerEngine<Fingers>().Touches();
}

Vector2 Input::MousePosition()
{
    return PerEngine<Mouse>().Position();
}

bool Input::IsMouseHeld(MouseButton button)
{
    return PerEngine<Mouse>().Get(button).IsHeld;
}

bool Input::WasMousePressed(MouseButton button)
{
    return PerEngine<Mouse>().Get(button).HasChanged && IsMouseHeld(button);
}

bool Input::WasMouseReleased(MouseButton button)
{
    return PerEngine<Mouse>().Get(button).HasChanged && !IsMouseHeld(button);
}

Vector2 Input::WheelDelta()
{
    return PerEngine<Mouse>().Wheel();
}

void Input::FeedTouchDown(long long finger, Vector2 position)
{
    PerEngine<Fingers>().Feed(finger, TouchPhase::Began, position);
}

void Input::FeedTouchMove(long long finger, Vector2 position)
{
    PerEngine<Fingers>().Feed(finger, TouchPhase::Moved, position);
}

void Input::FeedTouchUp(long long finger, Vector2 position)
{
    // An end has no position of its own, so the last one goes ahead as a move. If the finger has
    // not moved, that move vanishes in Apply.
    FeedTouchMove(finger, position);
    PerEngine<Fingers>().Feed(finger, TouchPhase::Ended);
}

void Input::FeedMouseMove(Vector2 position)
{
    PerEngine<Mouse>().FeedMove(position);
}

void Input::FeedMouseButton(MouseButton button, bool isDown)
{
    PerEngine<Mouse>().FeedButton(button, isDown);
}

void Input::FeedWheel(Vector2 delta)
{
    PerEngine<Mouse>().FeedWheel(delta);
}

void Input::FeedFocusLost()
{
    // Fingers are cancelled by what has been fed, including presses that no frame has shown yet.
    // The mouse releases join the end of its queue, so they also undo presses still waiting there.
    PerEngine<Fingers>().CancelAll();
    for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
        FeedMouseButton(button, false);
}

}  // namespace engine
