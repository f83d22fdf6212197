#include "engine/platform/run_loop.h"

#include "engine/platform/application.h"
#include "support/engine_test.h"

#include <chrono>
#include <csignal>

namespace engine {
namespace {

/// Does something in the fifth frame, and notes what follows.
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

    void OnPause(bool paused) override { Heard->push_back(paused ? "pause" : "resume"); }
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
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    EXPECT_THAT(heard, testing::ElementsAre("late", "quit"));
}

TEST_F(RunLoopTest, ASignalPausesAndThenQuits)
{
    for (int signal : {SIGINT, SIGTERM}) {
        EXPECT_EQ(RunWith([signal] { std::raise(signal); }), 0);
        EXPECT_THAT(heard, testing::ElementsAre("late", "pause", "quit"));
        Restart();
    }
}

}  // namespace
}  // namespace engine
