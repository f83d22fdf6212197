/*
 * Drains SDL's event queue and sorts what comes out. Mouse, wheel and finger events are turned
 * into screen pixels where they carry a position, and are fed to Input, while minimising and
 * closing become flags that the owner reads between polls. Signals take a separate path: a handler
 * sets a process-wide flag, and IsClosing combines it with the pump's own.
 */
#include "engine/platform/event_pump.h"

#include "engine/core/error.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"

#include <SDL.h>

namespace engine {
namespace {

/// A signal does not end a wait for events, so the wait looks up this often.
constexpr int MaxWaitMilliseconds = 250;

// A signal handler may run between any two instructions, so it does no more than write this flag,
// whose type allows that.
volatile std::sig_atomic_t isSignalled = 0;

// Falls back to the screen's size when SDL knows no window by that id, so callers still have a
// size to convert with.
Vector2 WindowSize(Uint32 windowId)
{
    Vector2Int size = Screen::Size();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

// SDL echoes each finger as a mouse, and may echo the mouse as a finger. The echoes are left out.

template <class MouseEvent>
bool FeedMousePosition(const MouseEvent& event)
{
    if (event.which == SDL_TOUCH_MOUSEID)
        return false;
    Input::FeedMouseMove(Screen::FromWindowPoint(Vector2(event.x, event.y), WindowSize(event.windowID)));
    return true;
}

// SDL numbers left, middle and right as 1, 2 and 3, so the extra side buttons, from 4 up, are
// dropped here. The position is fed first, so that the press or release is seen at the place where
// it happened.
void FeedButton(const SDL_MouseButtonEvent& event)
{
    if (event.button > SDL_BUTTON_RIGHT || !FeedMousePosition(event))
        return;
    const MouseButton button = event.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                               : event.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                                  : MouseButton::Middle;
    Input::FeedMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
}

bool IsTouchpad(SDL_TouchID device)
{
    // Without video SDL knows no devices, and crashes when it is asked about one.
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
    return type == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE || type == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

// SDL gives finger positions as fractions of the window, so they are scaled by its size first:
// (0.5, 0.25) in an 800 x 600 window is the window point (400, 150). Touchpads are left out
// because their fingers do not point at a place on the screen.
void FeedFinger(const SDL_TouchFingerEvent& event)
{
    if (event.touchId == SDL_MOUSE_TOUCHID || IsTouchpad(event.touchId))
        return;

    const Vector2 windowSize = WindowSize(event.windowID);
    const Vector2 position = Screen::FromWindowPoint(Vector2(event.x, event.y) * windowSize, windowSize);
    if (event.type == SDL_FINGERDOWN)
        Input::FeedTouchDown(event.fingerId, position);
    else if (event.type == SDL_FINGERMOTION)
        Input::FeedTouchMove(event.fingerId, position);
    else
        Input::FeedTouchUp(event.fingerId, position);
}

}  // namespace

EventPump::EventPump()
{
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        Fail("Cannot receive the system's events: {}", SDL_GetError());

    // The flag outlives a pump, so a signal that ended an earlier one must not close this one at
    // once.
    isSignalled = 0;
    struct sigaction action {};
    action.sa_handler = [](int) { isSignalled = 1; };
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &_formerInterrupt);
    sigaction(SIGTERM, &action, &_formerTerminate);
}

EventPump::~EventPump()
{
    // The former handlers come back first, undoing the constructor's steps in reverse.
    sigaction(SIGINT, &_formerInterrupt, nullptr);
    sigaction(SIGTERM, &_formerTerminate, nullptr);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void EventPump::Poll()
{
    for (SDL_Event event; SDL_PollEvent(&event);)
        Handle(event);
}

void EventPump::Wait()
{
    // Given no event to fill, SDL leaves the one that ended the wait in the queue, and Poll then
    // handles it.
    SDL_WaitEventTimeout(nullptr, MaxWaitMilliseconds);
    Poll();
}

bool EventPump::IsClosing() const
{
    return _isClosing || isSignalled;
}

void EventPump::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: _isClosing = true; break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND: _isMinimized = event.type == SDL_APP_WILLENTERBACKGROUND; break;
    case SDL_WINDOWEVENT: HandleWindow(event); break;
    case SDL_MOUSEMOTION: FeedMousePosition(event.motion); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: FeedButton(event.button); break;
    case SDL_MOUSEWHEEL: Input::FeedWheel({event.wheel.preciseX, event.wheel.preciseY}); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: FeedFinger(event.tfinger); break;
    default: break;
    }
}

void EventPump::HandleWindow(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        _isMinimized = true;
        Input::FeedFocusLost();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: _isMinimized = false; break;
    // The release of a held button or finger may go to another window, so whatever is down is let
    // go now.
    case SDL_WINDOWEVENT_FOCUS_LOST: Input::FeedFocusLost(); break;
    default: break;
    }
}

}  // namespace engine
