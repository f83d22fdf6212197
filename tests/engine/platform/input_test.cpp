/*
 * Feeds raw touch and mouse events between frames and reads what each frame shows of them. Events
 * of one finger or button that arrive together are spread over several frames, so that game code
 * polling once per frame sees each phase. The helpers advance one frame before they read, which
 * makes the order of their calls the order of the frames.
 */
#include "engine/platform/input.h"

#include "support/engine_test.h"

namespace engine {
namespace {

class InputTest : public support::EngineTest {
protected:
    /// The next frame's touches, each as its id, its phase and its x.
    std::string NextTouches()
    {
        // Indexed by the value of the phase, so the order must match the enumeration.
        constexpr const char* Phases[] = {"began", "moved", "rests", "ended", "canceled"};
        Step();
        std::string text;
        for (const Touch& touch : Input::Touches())
            text += fmt::format("[{} {} {}]", touch.FingerId, Phases[static_cast<int>(touch.Phase)], touch.Position.x);
        return text;
    }

    std::string NextMouse()
    {
        Step();
        return fmt::format("{}{}{}{}", Input::WasMousePressed() ? "pressed " : "", Input::IsMouseHeld() ? "held " : "",
                           Input::WasMouseReleased() ? "released " : "", Input::MousePosition().x);
    }
};

TEST_F(InputTest, AFlickWithinOneFrameLosesNoPhase)
{
    // The platform's id 77 becomes finger 0. The move and the position of the lift merge into one
    // frame, with a delta of 5 - 1 = 4, and the second contact waits until the first has ended.
    Input::FeedTouchDown(77, {1, 0});
    Input::FeedTouchMove(77, {2, 0});
    Input::FeedTouchUp(77, {5, 0});
    Input::FeedTouchDown(77, {9, 0});

    EXPECT_EQ(NextTouches(), "[0 began 1]");
    EXPECT_EQ(NextTouches(), "[0 moved 5]");
    EXPECT_EQ(Input::Touches()[0].Delta.x, 4.0f);
    EXPECT_EQ(NextTouches(), "[0 ended 5]");
    EXPECT_EQ(NextTouches(), "[0 began 9]");
    EXPECT_EQ(NextTouches(), "[0 rests 9]");
}

TEST_F(InputTest, FingersGoTheirOwnWaysUntilTheFocusIsLost)
{
    Input::FeedTouchDown(5, {1, 0});
    Input::FeedTouchUp(5, {1, 0});
    Input::FeedTouchDown(6, {2, 0});
    EXPECT_EQ(NextTouches(), "[0 began 1][1 began 2]");
    EXPECT_EQ(NextTouches(), "[0 ended 1][1 rests 2]");
    // Finger 0 is free again and goes to the new contact, but the list keeps the order of arrival,
    // so 1 comes first.
    Input::FeedTouchDown(7, {3, 0});
    EXPECT_EQ(NextTouches(), "[1 rests 2][0 began 3]");

    Input::FeedFocusLost();
    // The lift comes after the cancellation and must not end the touch a second time or move it to
    // 8.
    Input::FeedTouchUp(6, {8, 0});
    EXPECT_EQ(NextTouches(), "[1 canceled 2][0 canceled 3]");
    EXPECT_EQ(NextTouches(), "");
}

TEST_F(InputTest, ADragWithinOneFrameIsPressedMovedAndReleasedInTurn)
{
    Input::FeedMouseMove({1, 0});
    Input::FeedMouseButton(MouseButton::Left, true);
    Input::FeedMouseMove({5, 0});
    Input::FeedMouseButton(MouseButton::Left, false);
    Input::FeedMouseMove({9, 0});
    Input::FeedWheel({0, 1});
    Input::FeedWheel({0, 2});

    EXPECT_EQ(NextMouse(), "pressed held 1");
    // Wheel turns are summed up at once and do not wait behind the queued button events.
    EXPECT_EQ(Input::WheelDelta().y, 3.0f);
    EXPECT_EQ(NextMouse(), "held 5");
    EXPECT_EQ(Input::WheelDelta().y, 0.0f);
    // The release is shown where it happened; the later move to 9 has to wait one frame more.
    EXPECT_EQ(NextMouse(), "released 5");
    EXPECT_EQ(NextMouse(), "9");
}

}  // namespace
}  // namespace engine
