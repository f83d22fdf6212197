/*
 * Turns haptic patterns into timed rumbles on SDL's haptic device. Play checks the switch, looks
 * the pattern up in a table, sends the pulse and then raises Played, whereas Vibrate goes straight
 * to Send. The switch, the event and the motor are kept per engine.
 */
#include "engine/platform/haptics.h"

#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/platform/device.h"

#include <SDL.h>

#include <array>

namespace engine::Haptics {
namespace {

// Strength runs from 0 to 1, as SDL's rumble takes it.
struct Pulse {
    float Strength;
    Uint32 Milliseconds;
};

/// In the order of HapticPattern.
constexpr std::array<Pulse, 9> Pulses{
    {{0.3f, 15}, {0.6f, 120}, {0.7f, 200}, {1.0f, 300}, {0.3f, 40}, {0.6f, 60}, {1.0f, 100}, {1.0f, 25}, {0.3f, 120}}};
constexpr Pulse PlainBuzz{1.0f, 400};

/// The first device that can rumble, if there is one.
class Motor {
public:
    Motor() : _hasSubsystem(SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0)
    {
        if (_hasSubsystem && SDL_NumHaptics() > 0)
            _device = SDL_HapticOpen(0);
        _canRumble = _device && SDL_HapticRumbleInit(_device) == 0;
    }

    // The device is closed before the subsystem that it belongs to.
    ~Motor()
    {
        if (_device)
            SDL_HapticClose(_device);
        if (_hasSubsystem)
            SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }

    void Play(Pulse pulse)
    {
        if (_canRumble)
            SDL_HapticRumblePlay(_device, pulse.Strength, pulse.Milliseconds);
    }

private:
    bool _hasSubsystem;
    bool _canRumble = false;
    SDL_Haptic* _device = nullptr;
};

struct State {
    bool IsEnabled = true;
    Event<HapticPattern> Played;
};

// A pulse sent before Device::Connect is dropped, not kept for later.
void Send(Pulse pulse)
{
    if (Device::IsConnected())
        PerEngine<Motor>().Play(pulse);
}

}  // namespace

bool IsEnabled()
{
    return PerEngine<State>().IsEnabled;
}

void SetEnabled(bool enabled)
{
    PerEngine<State>().IsEnabled = enabled;
}

void Play(HapticPattern pattern)
{
    // None must stop here: it has the value 9, one past the table's last index. HeavyImpact, for
    // one, is 6 and gives full strength for 100 ms.
    if (!IsEnabled() || pattern == HapticPattern::None)
        return;
    Send(At(Pulses, static_cast<int>(pattern)));
    Played().Raise(pattern);
}

void Vibrate()
{
    Send(PlainBuzz);
}

Event<HapticPattern>& Played()
{
    return PerEngine<State>().Played;
}

}  // namespace engine::Haptics
