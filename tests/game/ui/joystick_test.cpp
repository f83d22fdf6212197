/*
 * Drives the on-screen movement joystick with simulated fingers and checks what reaches the
 * character's input. In the first fixture drags go through the panel into its two finger trackers,
 * the move cursor turns the leading finger's offset into a deflection, and the input carries that
 * to the character. The second fixture takes the cursor alone and checks its geometry by numbers.
 * ShowPanel must run before the panel helpers are used.
 */
#include "engine/platform/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/game_character.h"
#include "game/characters/player_info.h"
#include "game/input/player_input.h"
#include "game/ui/ui_move_cursor.h"
#include "game/ui/ui_player_input.h"
#include "library/camera/target_camera.h"
#include "support/finger.h"
#include "support/game/base_builder.h"
#include "support/game/game_test.h"

namespace game {
namespace {

using namespace engine;
using support::Finger;
using support::Near;

// Points are in pixels. Drag is as long as the knob's travel, 0.6 of the base's half width of 100,
// so one Drag from a press is exactly full deflection.
constexpr Vector2 A{300, 600};
constexpr Vector2 B{550, 600};
constexpr Vector2 C{500, 1200};
constexpr Vector2 Drag{60, 0};

/// A joystick panel over the whole screen, above the HUD, with the player's movement input bound to it. Its move
/// cursor is a base of 200 x 200 with a knob 80 wide, so the knob travels 0.6 of the way to the base's rim.
class JoystickTest : public support::GameTest {
protected:
    JoystickTest() : GameTest(support::RegisterGameWithSpies) {}

    void SetUp() override { Boot(); }

    // The Cursor child is built in either case but inactive; hasCursor only decides whether the
    // panel refers to it. With binds false no character is built, input stays null and the test
    // must not read it.
    UIPlayerInput& ShowPanel(bool alwaysVisible = false, bool hasCursor = false, bool binds = true)
    {
        // Doubled braces come out as single JSON braces. The second of the two adjacent
        // placeholders is either empty or an entry with its own leading comma, so the JSON is
        // valid both ways.
        panel = Build(fmt::format(R"({{"components": {{"Canvas": {{"_sortingOrder": 10}}}}, "children": {{
            "Joystick": {{
                "components": {{"RectTransform": {{"_anchors": "Stretch"}}, "UIImage": {{"_color": "#00000000"}},
                               "UIPlayerInput": {{"_alwaysVisible": {}{}}}}},
                "children": {{"Cursor": {{"active": false,
                    "components": {{"RectTransform": {{"_size": [200, 200]}}, "UIMoveCursor": {{"_joystickCursor": "./Knob"}}}},
                    "children": {{"Knob": {{"components": {{"RectTransform": {{"_size": [80, 80]}}}}}}}}}}}}}}}}}})",
                                  alwaysVisible, hasCursor ? R"(, "_moveCursor": "./Cursor")" : ""))
                    .GetTransform()
                    .Find("Joystick")
                    ->GetObject()
                    .RequireComponent<UIPlayerInput>();
        if (binds) {
            input = Build<PlayerInfo>(
                        support::BaseBuilderCharacter(0, -40, "", R"(, "PushCharacter": {}, "PlayerInfo": {})"))
                        .GetPlayerInput();
            panel->SetPlayerInput(input.Get());
            // A stick direction from elsewhere shows when the panel stops the movement.
            input->SetMoveDirection(Vector2(0.5f, 0));
        }
        Step();
        return *panel;
    }

    float Alpha() const { return panel->RequireComponent<CanvasGroup>().Alpha(); }
    // The id of the finger a tracker holds, or nullopt for none. Only 1 selects the first tracker;
    // another number reads the second.
    std::optional<int> Followed(int tracker) const
    {
        return (tracker == 1 ? panel->PointerInput1() : panel->PointerInput2()).MovingPointerId();
    }
    static Vector2 ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }
    // Both axes are divided by the width, so a distance keeps its proportions. Anchors need
    // ScreenSize instead, where each axis has its own divisor.
    static Vector2 InScreenWidths(Vector2 pixels) { return pixels / static_cast<float>(Screen::Width()); }
    UIMoveCursor& Cursor() const
    {
        return panel->GetTransform().Find("Cursor")->GetObject().RequireComponent<UIMoveCursor>();
    }

    Ref<UIPlayerInput> panel;
    Ref<PlayerInput> input;
    std::string log;
};

TEST_F(JoystickTest, OneFingerIsFollowedShowsThePanelAndStopsTheMovementAsItLifts)
{
    // Both passes run in one game, so each destroys its panel at the end; a leftover one would
    // still cover the screen in the next pass.
    for (bool alwaysVisible : {false, true}) {
        SCOPED_TRACE(alwaysVisible ? "always visible" : "shown while dragged");
        UI().MovementTutorial()->SetActive(true);
        ShowPanel(alwaysVisible);
        EXPECT_EQ(Alpha(), alwaysVisible ? 1.0f : 0.0f);

        Finger finger(*this);
        // Two moves tell the samples from the latest position: the first is stored as a sample,
        // the second shows only as the latest.
        finger.Down(A).MoveTo(A + Drag).MoveTo(A + 2.0f * Drag);
        EXPECT_EQ(Followed(1), 0);
        EXPECT_EQ(Followed(2), std::nullopt);
        EXPECT_EQ(panel->ActiveMovingPointerId(), 0);
        EXPECT_THAT(panel->PointerInput1().DragSamples(), testing::ElementsAre(InScreenWidths(A + Drag)));
        EXPECT_EQ(panel->PointerInput1().LatestDragPosition(), InScreenWidths(A + 2.0f * Drag));
        EXPECT_FALSE(UI().MovementTutorial()->IsActiveSelf());
        EXPECT_EQ(Alpha(), 1.0f);
        EXPECT_TRUE(input->IsMoving());

        finger.Up();
        EXPECT_TRUE(input->IsMoveRelease());
        EXPECT_FALSE(input->IsMoving());
        EXPECT_EQ(input->MoveDirection(), Vector2(0.0f));
        EXPECT_EQ(Followed(1), std::nullopt);
        EXPECT_THAT(panel->PointerInput1().DragSamples(), testing::IsEmpty());
        EXPECT_EQ(panel->ActiveMovingPointerId(), std::nullopt);
        EXPECT_EQ(Alpha(), alwaysVisible ? 1.0f : 0.0f);
        // The release flag is gone after one more step, so a reader has to look before then.
        Step();
        EXPECT_FALSE(input->IsMoveRelease());
        Destroy(panel->GetObject());
    }
}

TEST_F(JoystickTest, ASecondFingerIsFollowedButDoesNotSteer)
{
    ShowPanel();
    Finger first(*this, 0);
    Finger second(*this, 1);
    first.Down(A).MoveTo(A + Drag);
    second.Down(B).MoveTo(B + Drag);
    EXPECT_EQ(Followed(1), 0);
    EXPECT_EQ(Followed(2), 1);
    EXPECT_EQ(panel->ActiveMovingPointerId(), 0);

    // A lift raises the release flag whichever finger it was, but the movement goes on while the
    // moving finger is down. The flag alone doesn't mean that steering has ended.
    second.Up();
    EXPECT_TRUE(input->IsMoveRelease());
    EXPECT_EQ(Followed(2), std::nullopt);
    EXPECT_TRUE(input->IsMoving());
    // Every lift hides the panel, until the next drag event.
    EXPECT_EQ(Alpha(), 0.0f);
    first.MoveTo(A + 2.0f * Drag);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(JoystickTest, WhenTheMovingFingerLiftsTheOtherTakesOverWithItsNextDrag)
{
    ShowPanel();
    Finger first(*this, 0);
    Finger second(*this, 1);
    first.Down(A).MoveTo(A + Drag);
    second.Down(B).MoveTo(B + Drag);
    first.Up();
    EXPECT_FALSE(input->IsMoving());
    EXPECT_EQ(Followed(1), std::nullopt);
    EXPECT_EQ(panel->ActiveMovingPointerId(), std::nullopt);

    // Nobody leads until this drag. The freed first tracker then picks up finger 1 while the
    // second holds it as well, so both report id 1 and one lift has to empty both.
    second.MoveTo(B + 2.0f * Drag);
    EXPECT_EQ(Followed(1), 1);
    EXPECT_EQ(Followed(2), 1);
    EXPECT_EQ(panel->ActiveMovingPointerId(), 1);
    EXPECT_THAT(panel->PointerInput1().DragSamples(), testing::ElementsAre(InScreenWidths(B + 2.0f * Drag)));

    // The first lift zeroed the direction, so one is set again; without it the last check would
    // pass even if the second lift stopped nothing.
    input->SetMoveDirection(Vector2(0.5f, 0));
    second.Up();
    EXPECT_EQ(Followed(1), std::nullopt);
    EXPECT_EQ(Followed(2), std::nullopt);
    EXPECT_FALSE(input->IsMoving());
}

TEST_F(JoystickTest, AThirdFingerIsIgnoredButStillShowsAndHides)
{
    ShowPanel();
    Finger first(*this, 0);
    Finger second(*this, 1);
    Finger third(*this, 2);
    first.Down(A).MoveTo(A + Drag);
    second.Down(B).MoveTo(B + Drag);
    // The first two drags have already hidden the tutorial and shown the panel. Both are put back
    // by hand so that the third finger's own effect can be seen.
    UI().MovementTutorial()->SetActive(true);
    panel->RequireComponent<CanvasGroup>().SetAlpha(0);

    third.Down(C).MoveTo(C + Drag);
    EXPECT_EQ(Followed(1), 0);
    EXPECT_EQ(Followed(2), 1);
    EXPECT_FALSE(UI().MovementTutorial()->IsActiveSelf());
    EXPECT_EQ(Alpha(), 1.0f);
    third.Up();
    EXPECT_TRUE(input->IsMoveRelease());
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(Followed(1), 0);
    EXPECT_EQ(Followed(2), 1);
    EXPECT_TRUE(input->IsMoving());
}

// A tracker is filled by a drag, not by a press. The tap has no moving id to match, so its lift
// raises the release flag and leaves the direction alone.
TEST_F(JoystickTest, ATapIsNeverFollowedButCountsAsARelease)
{
    ShowPanel();
    Finger finger(*this);
    finger.Down(A);
    EXPECT_EQ(Followed(1), std::nullopt);
    finger.Up();
    EXPECT_TRUE(input->IsMoveRelease());
    EXPECT_TRUE(input->IsMoving());
}

TEST_F(JoystickTest, SwitchingThePanelOffLetsGoOfEveryFinger)
{
    ShowPanel(false, true);
    Finger first(*this, 0);
    Finger second(*this, 1);
    first.Down(A).MoveTo(A + Drag);
    second.Down(B).MoveTo(B + Drag);
    // Both fingers are still down here. Switching off empties the trackers and the moving id,
    // stops the movement and sends the cursor back to its centre anchors without waiting for a
    // lift.
    panel->SetEnabled(false);
    EXPECT_EQ(Followed(1), std::nullopt);
    EXPECT_EQ(Followed(2), std::nullopt);
    EXPECT_EQ(panel->ActiveMovingPointerId(), std::nullopt);
    EXPECT_FALSE(input->IsMoving());
    EXPECT_FALSE(panel->RequireComponent<CanvasGroup>().TakesHits());
    EXPECT_EQ(Cursor().GetComponent<RectTransform>()->AnchorMin(), Vector2(0.5f));

    panel->SetEnabled(true);
    EXPECT_TRUE(panel->RequireComponent<CanvasGroup>().TakesHits());
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(JoystickTest, ACursorThatNeverAppearedIsLeftAsLaidOutWhenThePanelGoesOff)
{
    ShowPanel(false, true);
    const RectTransform& knob = *Cursor().GetTransform().Find("Knob")->GetObject().GetComponent<RectTransform>();
    const Vector2 knobAnchor = knob.AnchorMin();
    panel->SetEnabled(false);
    panel->SetEnabled(true);
    UI().SetTimePaused(true);
    UI().SetTimePaused(false);
    EXPECT_FALSE(Cursor().GetObject().IsActiveSelf());
    EXPECT_EQ(knob.AnchorMin(), knobAnchor);
    // No finger was down, yet the direction set by ShowPanel has been stopped all the same.
    EXPECT_FALSE(input->IsMoving());
}

TEST_F(JoystickTest, WithoutAMovementInputALiftOrSwitchingOffChangesNothing)
{
    ShowPanel(false, false, false);
    Finger finger(*this);
    finger.Down(A).MoveTo(A + Drag);
    finger.Up();
    // With no input bound the lift clears nothing: tracker 1 keeps id 0 and the panel stays shown.
    // Switching off likewise leaves the tracker and the hits as they were.
    EXPECT_EQ(Followed(1), 0);
    EXPECT_EQ(Alpha(), 1.0f);
    panel->SetEnabled(false);
    EXPECT_TRUE(panel->RequireComponent<CanvasGroup>().TakesHits());
    EXPECT_EQ(Followed(1), 0);
}

TEST_F(JoystickTest, TheMovingFingerSteersThroughTheCursorThatAppearsWhereItPressed)
{
    ShowPanel(false, true);
    const RectTransform& base = Cursor().RequireComponent<RectTransform>();
    const RectTransform& knob = *base.GetTransform().Find("Knob")->GetObject().GetComponent<RectTransform>();
    const Vector3 start = input->GetTransform().Position();

    Finger first(*this, 0);
    first.Down(A).MoveTo(A + Drag);
    EXPECT_TRUE(base.GetObject().IsActiveSelf());
    EXPECT_TRUE(Near(Vector3(base.AnchorMin(), 0), Vector3(A / ScreenSize(), 0)));
    // 60 pixels to the right is the full travel of 0.6 x 100, so the deflection is 1 and the
    // knob's anchor 0.5 + 0.6 / 2 = 0.8.
    EXPECT_TRUE(Near(Vector3(knob.AnchorMin(), 0), {0.8f, 0.5f, 0}));
    EXPECT_TRUE(Near(Vector3(input->MoveDirection(), 0), {1, 0, 0}));

    // A second finger does not steer.
    Finger second(*this, 1);
    second.Down(B).MoveTo(B + Vector2(0, 90));
    // Offsets count from the press point, not from the last position: -30 / 60 = -0.5, although
    // the finger comes from +60.
    first.MoveTo(A + Vector2(-30, 0), 4);
    EXPECT_TRUE(Near(Vector3(input->MoveDirection(), 0), {-0.5f, 0, 0}));
    EXPECT_GT(Distance(input->GetTransform().Position(), start), 0.3f);

    first.Up();
    EXPECT_FALSE(input->IsMoving());
    // The cursor goes back to its laid-out anchors, here the centre, but its object stays active;
    // after a lift it is the panel's alpha that hides it.
    EXPECT_EQ(base.AnchorMin(), Vector2(0.5f));
    EXPECT_EQ(base.AnchorMax(), Vector2(0.5f));
    EXPECT_EQ(knob.AnchorMin(), Vector2(0.5f));
    EXPECT_TRUE(base.GetObject().IsActiveSelf());

    // The other finger takes over, and the cursor jumps to where that one was pressed.
    second.MoveTo(B + Vector2(0, 60));
    EXPECT_TRUE(Near(Vector3(base.AnchorMin(), 0), Vector3(B / ScreenSize(), 0)));
    EXPECT_TRUE(Near(Vector3(input->MoveDirection(), 0), {0, 1, 0}));
    second.Up();
}

TEST_F(JoystickTest, TheJoystickWalksTheCharacterThroughAnotherToTheSpotAhead)
{
    Build(R"({"layer": "Terrain.Ground", "position": [0, -0.5, -35],
              "components": {"BoxCollider": {"_size": [30, 1, 40]}}})");
    // With yaw 0, up the screen is +z and right is +x, which the positions below assume.
    library::TargetCamera::Instance().SetYaw(0);
    ShowPanel(false, true);
    // Clears the direction left by ShowPanel, so that the finger alone moves the hero.
    input->SetMoveDirection(std::nullopt);
    GameCharacter& hero = input->Character();
    const GameCharacter& other = Build<GameCharacter>(support::BaseBuilderCharacter(0, -38));
    // The three triggers overlap: at x 0, z -31 the hero is 1 away from Middle and about 2.7 from
    // the other two, all within the radius of 3. Reach alone therefore doesn't decide which spot
    // is current.
    for (const auto& [name, x] : {std::pair{"Left", -2.5f}, {"Middle", 0.0f}, {"Right", 2.5f}}) {
        Build<support::SpyInteractable>(fmt::format(R"({{"name": "{}", "position": [{}, 0, -30],
            "components": {{"SphereCollider": {{"_isTrigger": true, "_radius": 3}}, "SpyInteractable": {{"_trigger": "."}}}}}})",
                                                    name, x))
            .Log = &log;
    }

    // Up the screen, pushing the other one, into the spots' triggers.
    Finger finger(*this);
    finger.Down(A).MoveTo(A + Vector2(0, 80));
    EXPECT_TRUE(RunUntil([&] { return hero.GetTransform().Position().z > -31.0f; }, 3.0f));
    // It was shoved forwards until the hero slipped past it.
    EXPECT_GT(other.GetTransform().Position().z, -37.5f);
    ASSERT_TRUE(hero.CurrentInteractable());
    EXPECT_EQ(hero.CurrentInteractable()->Name(), "Middle");

    // Then right, towards the spot on that side.
    finger.MoveTo(A + Vector2(80, 0), 3).Hold(0.3f);
    EXPECT_EQ(hero.CurrentInteractable()->Name(), "Right");
    finger.Up();
    EXPECT_FALSE(input->IsMoving());
    // The old spot ends before the new one begins. Only the tail is compared, since the log may
    // hold earlier entries from the way there.
    EXPECT_THAT(log, testing::EndsWith("end Middle, begin Right"));
}

/// A move cursor alone, on a canvas of its own.
class MoveCursorTest : public support::GameTest {
protected:
    // Area is the room the base may move in, Travel the room of the knob. The base's laid-out
    // anchors form a box, not a point, so a return home can be told from a placement. The cursor
    // is active from the start, unlike the one in JoystickTest.
    UIMoveCursor& ShowCursor(Vector2 travel, float knobWidth)
    {
        return Build(fmt::format(R"({{"components": {{"Canvas": {{}}}}, "children": {{"Area": {{
            "components": {{"RectTransform": {{"_size": [600, 400]}}}},
            "children": {{"Cursor": {{
                "components": {{"RectTransform": {{"_anchors": [0.1, 0.2, 0.3, 0.4]}},
                               "UIMoveCursor": {{"_joystickCursor": "./Travel/Knob"}}}},
                "children": {{"Travel": {{"components": {{"RectTransform": {{"_size": [{}, {}]}}}},
                    "children": {{"Knob": {{"components": {{"RectTransform": {{"_size": [{}, 10]}}}}}}}}}}}}}}}}}}}}}})",
                                 travel.x, travel.y, knobWidth))
            .GetTransform()
            .Find("Area/Cursor")
            ->GetObject()
            .RequireComponent<UIMoveCursor>();
    }

    // One anchor can stand for the knob because its two corners must agree, which is checked on
    // each call.
    static Vector2 KnobAnchor(const UIMoveCursor& cursor)
    {
        const RectTransform& knob =
            *cursor.GetTransform().Find("Travel/Knob")->GetObject().GetComponent<RectTransform>();
        EXPECT_EQ(knob.AnchorMin(), knob.AnchorMax());
        return knob.AnchorMin();
    }
};

// The share of travel is 1 - knob width / travel width, and the width's share serves both axes.
// The point is divided by half the size times that share, its length is capped at 1, and the
// anchor is 0.5 plus half the share times the deflection. With a share of 0.6, (300, -400) is
// capped to (0.6, -0.8), so the anchor is (0.5 + 0.18, 0.5 - 0.24) = (0.68, 0.26).
TEST_F(MoveCursorTest, TheKnobStaysWithinItsCircleAndTheDeflectionReachesOneAtItsRim)
{
    struct Case {
        Vector2 Travel;
        float KnobWidth;
        Vector2 Point;
        Vector2 Anchor;
        Vector2 Deflection;
    };
    // A knob as wide as its room or wider leaves a share of 0 or less; the deflection is then zero
    // and the knob stays in the middle.
    for (const Case& test : {
             Case{{200, 200}, 80, {100, 0}, {0.8f, 0.5f}, {1, 0}},
             Case{{200, 200}, 80, {30, 0}, {0.65f, 0.5f}, {0.5f, 0}},
             Case{{200, 200}, 80, {0, 0}, {0.5f, 0.5f}, {0, 0}},
             Case{{200, 200}, 80, {300, -400}, {0.68f, 0.26f}, {0.6f, -0.8f}},
             // Wider than tall: an ellipse of half-axes 0.8 x 200 / 2 and 0.8 x 100 / 2.
             Case{{200, 100}, 40, {0, 1000}, {0.5f, 0.9f}, {0, 1}},
             Case{{200, 100}, 40, {-1000, 0}, {0.1f, 0.5f}, {-1, 0}},
             Case{{200, 100}, 40, {40, 20}, {0.7f, 0.7f}, {0.5f, 0.5f}},
             // No room to move.
             Case{{200, 200}, 200, {100, 0}, {0.5f, 0.5f}, {0, 0}},
             Case{{200, 200}, 300, {100, 0}, {0.5f, 0.5f}, {0, 0}},
         }) {
        UIMoveCursor& cursor = ShowCursor(test.Travel, test.KnobWidth);
        const Vector2 deflection = cursor.SetDirection(test.Point);
        const std::string where = fmt::format("{} wide, at {}, {}", test.KnobWidth, test.Point.x, test.Point.y);
        EXPECT_TRUE(Near(Vector3(KnobAnchor(cursor), 0), Vector3(test.Anchor, 0))) << where;
        EXPECT_TRUE(Near(Vector3(deflection, 0), Vector3(test.Deflection, 0))) << where;
    }
}

TEST_F(MoveCursorTest, TheBaseStaysInsideItsSpawnAreaAndGoesHomeOnRelease)
{
    UIMoveCursor& cursor = ShowCursor({200, 200}, 80);
    const RectTransform& base = cursor.RequireComponent<RectTransform>();
    for (const auto& [point, anchor] : {std::pair{Vector2(0, 0), Vector2(0.5f, 0.5f)},
                                        {{150, -100}, {0.75f, 0.25f}},
                                        {{-2000, 0}, {0, 0.5f}},
                                        {{0, 5000}, {0.5f, 1}},
                                        {{900, -900}, {1, 0}}}) {
        // The point counts from the area's centre, and the anchor is 0.5 + point / size, held
        // within 0 to 1. In 600 x 400, (150, -100) gives (0.75, 0.25), while -2000 ends at 0.
        cursor.SetPosition(point);
        EXPECT_EQ(base.AnchorMin(), anchor) << point.x << ", " << point.y;
        EXPECT_EQ(base.AnchorMax(), anchor);
    }

    // The knob is moved off centre first so that its return can be seen when the object is
    // deactivated.
    cursor.SetDirection({50, 50});
    cursor.GetObject().SetActive(false);
    EXPECT_EQ(base.AnchorMin(), Vector2(0.1f, 0.2f));
    EXPECT_EQ(base.AnchorMax(), Vector2(0.3f, 0.4f));
    EXPECT_EQ(KnobAnchor(cursor), Vector2(0.5f));

    // A press shows it where it lands, with the knob in the middle.
    PointerEvent press{.Position = base.ParentRect()->GetTransform().Position() + Vector3(150, -100, 0)};
    cursor.SetDirection({50, 50});
    cursor.SpawnJoystick(press);
    EXPECT_TRUE(cursor.GetObject().IsActiveSelf());
    EXPECT_EQ(base.AnchorMin(), Vector2(0.75f, 0.25f));
    EXPECT_EQ(KnobAnchor(cursor), Vector2(0.5f));
    // Release sends the base home too, but unlike the deactivation above it leaves the object
    // active.
    cursor.Release();
    EXPECT_TRUE(cursor.GetObject().IsActiveSelf());
    EXPECT_EQ(base.AnchorMax(), Vector2(0.3f, 0.4f));
}

TEST_F(MoveCursorTest, TheCountsDimOrHideIt)
{
    UIMoveCursor& cursor = ShowCursor({200, 200}, 80);
    // Hidden wins over disabled: a hidden count above 0 gives alpha 0, otherwise a disabled count
    // above 0 gives 0.5, whatever its size. Negative counts act like zero but are read back as
    // they were set.
    for (const auto& [hidden, disabled, alpha] :
         {std::tuple{1, 1, 0.0f}, {0, 2, 0.5f}, {0, 0, 1.0f}, {-1, -1, 1.0f}, {2, 0, 0.0f}}) {
        cursor.SetHidden(hidden);
        cursor.SetDisabled(disabled);
        EXPECT_EQ(cursor.RequireComponent<CanvasGroup>().Alpha(), alpha) << hidden << " " << disabled;
        EXPECT_EQ(cursor.IsHidden(), hidden);
        EXPECT_EQ(cursor.IsDisabled(), disabled);
    }
}

TEST_F(MoveCursorTest, ItNeedsRectanglesAboveTheBaseAndTheKnob)
{
    EXPECT_THAT(
        support::ErrorOf([this] {
            // Loose has a RectTransform of its own but is built without a parent, so its base has
            // no rectangle to be placed in. The build fails with an error that names the object.
            Build(
                R"({"name": "Loose", "components": {"RectTransform": {}, "UIMoveCursor": {"_joystickCursor": "./Knob"}},
                  "children": {"Knob": {"components": {"RectTransform": {}}}}})");
        }),
        testing::HasSubstr("a UIMoveCursor needs a RectTransform on the parent of Loose"));
}

}  // namespace
}  // namespace game
