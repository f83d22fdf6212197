/*
 * Drives a SwipeInput with simulated fingers and a mouse, and compares the events it raises, in
 * order, with an expected string. The fixture subscribes to its four events and to the haptics
 * signal, each of which adds a word to `events`; TakeEvents hands the words over and empties the
 * log for the next gesture. The tests cover the threshold and the locked direction, the energy a
 * swipe needs, interrupted drags and the tutorial hint.
 */
#include "game/input/swipe_input.h"

#include "engine/platform/haptics.h"
#include "engine/platform/input.h"
#include "support/finger.h"
#include "support/game/game_test.h"

namespace game {
namespace {

using namespace engine;
using support::Finger;

constexpr Vector2 Start{375.0f, 700.0f};

/// An input of its own, with a threshold of 50 and no grid behind it.
class SwipeInputTest : public support::GameTest {
protected:
    void SetUp() override
    {
        Boot();
        input = Build<SwipeInput>(R"({"components": {"SwipeInput": {"_offset": 50}}})");
        // The input starts switched off, which leaves time to attach the listeners before it can
        // raise anything.
        ASSERT_FALSE(input->IsEnabled());
        input->Began.Add(*input, [this](Direction direction) { Note("Began" + NameOf(direction)); });
        input->InProgress.Add(*input, [this] { Note("Moved"); });
        input->End.Add(*input, [this](Direction direction) { Note("End" + NameOf(direction)); });
        input->Cancel.Add(*input, [this] { Note("Cancel"); });
        // The energy display buzzes as it warns.
        Haptics::Played().Add(*input, [this] { Note("Warning"); });
        input->SetEnabled(true);
        // Ten is enough for a swipe to end normally; the energy test shows that nine is not.
        GetGame().SetEnergy(10);
    }

    void Note(const std::string& event) { events += events.empty() ? event : " " + event; }
    std::string TakeEvents() { return std::exchange(events, {}); }

    // Offsets count from Start and not from the previous point, so {90, 0} followed by {-90, 0} is
    // a move of 180 to the left.
    std::string Drag(const std::vector<Vector2>& offsets)
    {
        Finger finger(*this);
        finger.Down(Start);
        for (Vector2 offset : offsets)
            finger.MoveTo(Start + offset);
        finger.Up();
        return TakeEvents();
    }

    Ref<SwipeInput> input;
    std::string events;
};

TEST_F(SwipeInputTest, ADragLocksOneDirectionAndIsJudgedAlongIt)
{
    EXPECT_EQ(Drag({}), "");
    EXPECT_EQ(Drag({{49, -49}}), "");
    // Both axes are past 50 here, and the longer one, 60 to the left, decides the direction.
    EXPECT_EQ(Drag({{-60, 55}}), "BeganLeft EndLeft");
    EXPECT_EQ(Drag({{0, 30}, {10, 60}}), "BeganTop EndTop");
    EXPECT_EQ(Drag({{0, -60}, {0, -90}}), "BeganBottom Moved EndBottom");
    // Exactly 50 is enough to begin but not to end: the release has to lie beyond 50 along the
    // locked direction, as the 51 below does.
    EXPECT_EQ(Drag({{50, 0}}), "BeganRight Cancel");
    EXPECT_EQ(Drag({{90, 0}, {-90, 0}}), "BeganRight Moved Cancel");
    // The direction stays Right although the finger ends 300 up, since 51 along x is what counts.
    // Delta keeps both axes after the release.
    EXPECT_EQ(Drag({{60, 0}, {51, 300}}), "BeganRight Moved EndRight");
    EXPECT_EQ(input->Delta(), Vector2(51, 300));
}

TEST_F(SwipeInputTest, TheMouseSwipesToo)
{
    Input::FeedMouseMove(Start);
    Input::FeedMouseButton(MouseButton::Left, true);
    Step();
    Input::FeedMouseMove(Start + Vector2(0, 80));
    // One mouse movement covers both steps, so Moved comes while the button is held and the mouse
    // rests.
    Step(2);
    Input::FeedMouseButton(MouseButton::Left, false);
    Step();
    EXPECT_EQ(TakeEvents(), "BeganTop Moved EndTop");
}

TEST_F(SwipeInputTest, OnlyTheFirstFingerCounts)
{
    Finger first(*this, 0);
    first.Down(Start);
    Finger(*this, 1).Drag(Start, Start + Vector2(200, 0));
    first.Up();
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(SwipeInputTest, WithoutEnergyASwipeWarnsUnlessTheInputIsSwitchedOff)
{
    GetGame().SetEnergy(9);
    EXPECT_EQ(Drag({}), "");
    // The drag begins as usual; the lack of energy shows at the release, where Cancel comes before
    // the warning.
    EXPECT_EQ(Drag({{200, 0}}), "BeganRight Cancel Warning");

    Finger finger(*this);
    finger.Down(Start).MoveTo(Start + Vector2(200, 0));
    // Switching off in mid-drag gives End and no warning, even with energy 9.
    input->SetEnabled(false);
    finger.Up();
    EXPECT_EQ(TakeEvents(), "BeganRight EndRight");
}

TEST_F(SwipeInputTest, ALostTouchCancelsItsDrag)
{
    GetGame().SetEnergy(0);
    Finger(*this).Down(Start).MoveTo(Start + Vector2(200, 0));
    Input::FeedFocusLost();
    Step(2);
    // Losing the touch cancels without a warning, although the energy is 0.
    EXPECT_EQ(TakeEvents(), "BeganRight Cancel");
    EXPECT_EQ(Drag({}), "");
}

TEST_F(SwipeInputTest, TheHintShowsOnlyToAPlayerWhoHesitates)
{
    const SceneObject& hint = UI().SwipeTutorial();
    // The two runs add up to 1.6 seconds, so the hint has to appear between 1.4 and 1.6.
    Run(1.4f);
    EXPECT_FALSE(hint.IsActiveSelf());
    Run(0.2f);
    EXPECT_TRUE(hint.IsActiveSelf());
    input->SetEnabled(false);
    EXPECT_FALSE(hint.IsActiveSelf());

    input->SetEnabled(true);
    Drag({{200, 0}});
    Run(2.0f);
    EXPECT_FALSE(hint.IsActiveSelf());
}

}  // namespace
}  // namespace game
