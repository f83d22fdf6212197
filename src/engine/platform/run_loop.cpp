/*
 * Runs the engine against the wall clock until something asks it to end. Each round polls events,
 * steps by the measured time, presents the picture and sleeps until the next beat. While the
 * window is minimised the round waits for events instead, with engine and audio paused. After the
 * loop the engine is made to quit, if it has not done so itself.
 */
#include "engine/platform/run_loop.h"

#include "engine/audio/audio_output.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/platform/application.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/window.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace engine::RunLoop {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct State {
    int TargetFrameRate = 60;
};

/// Measures frames and sleeps between them.
class Pacer {
public:
    /// The seconds since the last frame began.
    float BeginFrame()
    {
        const SteadyClock::time_point last = std::exchange(_frameStart, SteadyClock::now());
        return std::chrono::duration<float>(_frameStart - last).count();
    }

    /// Aims at a steady beat, so that oversleeping does not add up. A late frame is not made up for.
    void Sleep(int frameRate)
    {
        if (frameRate <= 0)
            return;
        // At 60 frames a second the beat moves on by about 16.7 ms. A frame that took 10 ms sleeps
        // for the other 6.7; one that took 30 ms has passed its beat, so the beat restarts from
        // now and there is no sleep.
        _beat = std::max(_beat + SteadyClock::duration(std::chrono::seconds(1)) / frameRate, SteadyClock::now());
        std::this_thread::sleep_until(_beat);
    }

private:
    SteadyClock::time_point _frameStart = SteadyClock::now();
    SteadyClock::time_point _beat = _frameStart;
};

void SetPaused(Engine& engine, bool paused)
{
    engine.SetPaused(paused);
    AudioOutput::Current().SetPaused(paused);
}

bool IsOver(const Engine& engine, const EventPump& events)
{
    // The exit code is optional and counts as soon as it is set, so a requested code of 0 ends the
    // loop too.
    return engine.HasQuit() || events.IsClosing() || Application::RequestedExitCode();
}

void SitOutPause(Engine& engine, EventPump& events)
{
    SetPaused(engine, true);
    while (events.IsMinimized() && !IsOver(engine, events))
        events.Wait();
    // When the run is over the pause stays on, so the game does not resume just to quit.
    if (!IsOver(engine, events))
        SetPaused(engine, false);
}

}  // namespace

int TargetFrameRate()
{
    return PerEngine<State>().TargetFrameRate;
}

void SetTargetFrameRate(int rate)
{
    PerEngine<State>().TargetFrameRate = rate;
}

int Run(Engine& engine)
{
    EventPump events;
    Pacer pacer;
    bool hasShownPicture = false;
    for (events.Poll(); !IsOver(engine, events); events.Poll()) {
        if (events.IsMinimized()) {
            SitOutPause(engine, events);
            // A new pacer starts its clocks now; otherwise the next step would receive the whole
            // pause as one frame's time.
            pacer = Pacer();
            continue;
        }

        engine.Step(pacer.BeginFrame());
        // The step may itself have quit the engine, and then nothing is presented.
        if (Window::IsOpen() && !engine.HasQuit()) {
            Window::Present();
            // Its time in the log tells how long the start took.
            if (!std::exchange(hasShownPicture, true))
                Log::Info("The first picture is on the screen");
        }
        pacer.Sleep(TargetFrameRate());
    }

    // A close from outside pauses the game before it quits, as minimising does. An exit that the
    // game asked for goes straight to Quit.
    if (events.IsClosing() && !engine.HasQuit())
        SetPaused(engine, true);
    if (!engine.HasQuit())
        engine.Quit();
    return Application::RequestedExitCode().value_or(0);
}

}  // namespace engine::RunLoop
