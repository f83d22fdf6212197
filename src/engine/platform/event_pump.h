#pragma once

#include <csignal>

union SDL_Event;

namespace engine {

/// Takes the system's events for as long as it lives: feeds the pointers to Input, and notes what the loop must know.
class EventPump {
public:
    EventPump();
    ~EventPump();

    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    /// Handles all that is waiting.
    void Poll();
    /// Sleeps until an event comes, or for a moment, and then polls.
    void Wait();

    bool IsMinimized() const { return _isMinimized; }
    /// The window was closed, or SIGINT or SIGTERM came.
    bool IsClosing() const;

private:
    void Handle(const SDL_Event& event);
    void HandleWindow(const SDL_Event& event);

    struct sigaction _formerInterrupt {};
    struct sigaction _formerTerminate {};
    bool _isMinimized = false;
    bool _isClosing = false;
};

}  // namespace engine
