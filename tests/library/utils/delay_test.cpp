/*
 * Checks when delayed actions and activations fire, and how disabling affects a wait that has
 * begun. In both components the wait starts on enabling and goes on after they are disabled, so
 * the tests run just short of a delay and then just past it. A last test switches a component by
 * visibility calls.
 */
#include "library/register.h"
#include "library/utils/delay_action.h"
#include "library/utils/delay_activation.h"
#include "support/engine_test.h"

namespace library {
namespace {

using namespace engine;

class DelayTest : public support::EngineTest {
protected:
    DelayTest() : EngineTest(RegisterLibrary) {}
};

TEST_F(DelayTest, AnActionIgnoresASecondStartButAWaitOutlivesAReEnabling)
{
    auto& delay = Make<DelayAction>();
    int raised = 0;
    delay.Action.Add(delay, [&] { ++raised; });
    // The wait begun on enabling is still running, so this shorter one is ignored. Otherwise the
    // action would be raised within the next half second.
    delay.StartDelay(0.1f);
    Run(0.5f);
    EXPECT_EQ(raised, 0);

    delay.SetEnabled(false);
    EXPECT_FALSE(delay.IsRunning());
    delay.SetEnabled(true);
    Run(0.6f);
    // The first wait ends 1.1 seconds after its start at the latest. The second began half a
    // second later, so it ends in the run after this one.
    EXPECT_EQ(raised, 1);
    Run(0.5f);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(delay.IsRunning());
}

TEST_F(DelayTest, AnActivationWaitsInItsSegmentAfterEveryEnabling)
{
    // The delay can pass only because its segment, "RealTime", does not follow the time scale.
    Time::SetScale(0.0f);
    auto& delay = Build<DelayActivation>(R"({"children": {"Glow": {}},
        "components": {"DelayActivation": {"Target": "./Glow", "Delay": 0.5, "UpdateSegment": "RealTime"}}})");
    for (int enabling = 0; enabling < 2; ++enabling) {
        delay.SetEnabled(true);
        Run(0.45f);
        // Enabling hides the target. In the second round it had been active just before.
        EXPECT_FALSE(delay.Target->IsActiveSelf());
        delay.SetEnabled(false);
        Run(0.1f);
        // The wait ends at 0.5 seconds, after the component was disabled at 0.45.
        EXPECT_TRUE(delay.Target->IsActiveSelf());
    }

    delay.Delay = 0.0f;
    delay.Target->SetActive(false);
    delay.SetEnabled(true);
    // A delay of 0 does not wait for a frame.
    EXPECT_TRUE(delay.Target->IsActiveSelf());
}

TEST_F(DelayTest, VisibilitySwitchesTheTargetComponent)
{
    auto& target = Build<DelayAction>(
        R"({"components": {"DelayAction": {}, "EnableWhenVisible": {"_targetScript": ".:DelayAction"}}})");
    // Calls the hook directly on each component, so the test needs no camera or renderer.
    target.GetObject().Notify([](Component& component) { component.OnBecameInvisible(); });
    EXPECT_FALSE(target.IsEnabled());
    target.GetObject().Notify([](Component& component) { component.OnBecameVisible(); });
    EXPECT_TRUE(target.IsEnabled());
}

}  // namespace
}  // namespace library
