/*
 * Drives the whole frame loop through a component that acts in the fifth frame and notes the hooks
 * that follow, so a test compares one list of words with the expected order. The loop blocks until
 * something asks it to quit, which the script does on resuming if nothing else has. The last test
 * leaves the loop out: it queues SDL events, polls them and steps one frame by hand.
 */
#include "engine/platform/run_loop.h"

#include "engine/platform/application.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/input.h"
#include "support/engine_test.h"

#include <SDL2/SDL_events.h>

#include <chrono>
#include <csignal>

namespace engine {
namespace {

void SendWindowEvent(SDL_WindowEventID what)
{
    SDL_Event event{.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(what)}};
    SDL_PushEvent(&event);
}

/// Does something in the fifth frame, and notes what follows. It ends a pause by restoring the window, and then quits.
class Script final : public Component {
public:
    std::function<void()> Act;
    std::vector<std::string>* Heard = nullptr;

protected:
    void OnFrame() override
    {
        if (Time::FrameCount() == 5)
            Act();
    }

    void OnLateFrame() override
    {
        if (Time::FrameCount() >= 5)
            Heard->push_back("late");
    }

    void OnPause(bool paused) override
    {
        Heard->push_back(paused ? "pause" : "resume");
        // Without this event a minimized window would stay paused and the run would not end.
        if (paused)
            SendWindowEvent(SDL_WINDOWEVENT_RESTORED);
        else
            Application::RequestQuit();
    }

    void OnQuit() override { Heard->push_back("quit"); }
};

class RunLoopTest : public support::EngineTest {
protected:
    int RunWith(std::function<void()> act)
    {
        heard.clear();
        Script& script = Make<Script>();
        script.Act = std::move(act);
        script.Heard = &heard;
        RunLoop::SetTargetFrameRate(200);
        return RunLoop::Run(GetEngine());
    }

    std::vector<std::string> heard;
};

TEST_F(RunLoopTest, KeepsThePaceAndQuitsAtTheEndOfTheFrameThatAsks)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunWith([] { Application::RequestQuit(3); }), 3);
    // At 200 frames a second a frame takes 5 ms, so 20 ms covers four of the five frames.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    EXPECT_THAT(heard, testing::ElementsAre("late", "quit"));
}

TEST_F(RunLoopTest, ASignalPausesAndThenQuits)
{
    for (int signal : {SIGINT, SIGTERM}) {
        EXPECT_EQ(RunWith([signal] { std::raise(signal); }), 0);
        // The restore event queued at the pause brings no resume here, because the signal's quit
        // comes first.
        EXPECT_THAT(heard, testing::ElementsAre("late", "pause", "quit"));
        Restart();
    }
}

TEST_F(RunLoopTest, NoFrameRunsWhileTheWindowIsMinimized)
{
    RunWith([] { SendWindowEvent(SDL_WINDOWEVENT_MINIMIZED); });
    EXPECT_THAT(heard, testing::ElementsAre("late", "pause", "resume", "quit"));
}

TEST_F(RunLoopTest, AFingerArrivesAsATouchFromTheBottomLeftAndNotAlsoAsAClick)
{
    EventPump events;
    SDL_Event finger{.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .x = 0.25f, .y = 0.25f}};
    SDL_Event echo{.button = {.type = SDL_MOUSEBUTTONDOWN, .which = SDL_TOUCH_MOUSEID, .button = SDL_BUTTON_LEFT}};
    SDL_Event click{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .x = 10, .y = 20}};
    for (SDL_Event* event : {&finger, &echo, &click})
        SDL_PushEvent(event);
    events.Poll();
    Step();

    ASSERT_EQ(Input::Touches().size(), 1u);
    // SDL measures from the top, the engine from the bottom: 0.25 * 1080 = 270 and (1 - 0.25) *
    // 1920 = 1440. The mouse's y becomes 1920 - 20 = 1900 in the same way.
    EXPECT_EQ(Input::Touches()[0].Position, Vector2(270, 1440));
    // The echo is a left press that SDL derives from the touch and marks with SDL_TOUCH_MOUSEID.
    EXPECT_FALSE(Input::IsMouseHeld());
    EXPECT_TRUE(Input::WasMousePressed(MouseButton::Right));
    EXPECT_EQ(Input::MousePosition(), Vector2(10, 1900));
}

}  // namespace
}  // namespace engine
