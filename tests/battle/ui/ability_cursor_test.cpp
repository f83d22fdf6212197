/*
 * Checks the cursors that show where an ability will strike, both those that help a player aim and
 * those that warn of danger. Aim cursors are shown in a state and then light the actors they
 * cover, which the tests read back from each actor's effects component. Danger cursors run on a
 * clock: the background grows, the fill follows, flashes and fades, and the cursor hides itself.
 * Expected sizes are that clock's times turned into radii, so changing a duration or a frame
 * length means working them out again. The last test ties a danger cursor to a real projectile.
 */
#include "battle/fx/battle_actor_fx.h"
#include "battle/hits/character_area_hit.h"
#include "battle/projectiles/stationary_projectile.h"
#include "cursor_test.h"
#include "engine/physics/collider.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/sprite_renderer.h"
#include "library/fx/shapes/circle_shape.h"
#include "library/fx/shapes/rectangle_shape.h"
#include "support/battle/projectile_test.h"

namespace battle {
namespace {

using namespace engine;
using library::CircleShape;
using library::RectangleShape;
using support::Near;
using State = AbilityCursorDisplayState;
using Highlighting = AbilityCursor::HighlightingModeType;

float BackgroundRadius(const AbilityCursor& cursor)
{
    return cursor.RequireComponent<CircleShape>().Radius();
}

float FillRadius(const AbilityCursor& cursor)
{
    // The fill is a separate circle on the child named "Fill". That child must exist, since the
    // result of Find is used unchecked.
    return cursor.GetTransform().Find("Fill")->GetObject().RequireComponent<CircleShape>().Radius();
}

bool IsShown(const AbilityCursor& cursor)
{
    // Reads the cursor's own flag, since some tests keep the action above it inactive.
    return cursor.GetObject().IsActiveSelf();
}

class AbilityCursorTest : public support::CursorTest {
protected:
    BattleActor& Stand(Vector3 position, BattleActorTeam team = Enemy)
    {
        // Light reads the effects component, so an actor that is to be checked must be created
        // here.
        return SpawnActor(team, position, {.Components = R"("BattleActorFX": {})"});
    }

    static float Light(const BattleActor& actor) { return actor.GetBattleActorFX()->Highlighting(); }

    void Show(AbilityCursor& cursor, State state = State::Available)
    {
        // The state is set before the cursor is displayed, so it first appears in the right one.
        // The 0.2 s give it time to find and light the actors it covers.
        cursor.SetDisplayState(state);
        cursor.Display();
        Run(0.2f);
    }
};

TEST_F(AbilityCursorTest, ADangerGrowsFillsFlashesAndHidesItselfEachTime)
{
    AbilityCursor& cursor = AddDanger("circle");
    cursor.SetDangerDisplay(AbilityCursorDangerDisplay::Magical);
    // Switching the display off must keep the colours chosen before, so the magical ones are still
    // expected below.
    cursor.SetDangerDisplay(AbilityCursorDangerDisplay::None);
    const AbilityCursor::DangerColors colors = AbilityCursor::MagicalDangerColors;

    for (int showing = 0; showing < 2; ++showing) {
        cursor.Display(0);
        Step(5, 0.025f);
        // Four of the five steps count, making 0.1 s. That is half of the 0.2 s in which the
        // background grows to 4.
        EXPECT_NEAR(BackgroundRadius(cursor), 2, 0.01f);
        EXPECT_EQ(cursor.CurrentBackgroundColor(), colors.Background);
        EXPECT_EQ(cursor.CurrentFillColor(), colors.Fill);

        Step(14, 0.025f);  // the first late frame did not count
        EXPECT_EQ(BackgroundRadius(cursor), 4);
        // By now 18 steps count, or 0.45 s. The fill needs 0.9 s, the duration of 1 less the flash
        // of 0.1, so it has reached 4 * 0.45 / 0.9 = 2.
        EXPECT_NEAR(FillRadius(cursor), 2, 0.01f);

        Step(20, 0.025f);
        EXPECT_EQ(FillRadius(cursor), 4);
        // At 0.95 s the fill is complete and the flash, which runs from 0.9 to 1, is halfway
        // between the two colours.
        EXPECT_TRUE(Near(*cursor.CurrentFillColor(), Lerp(colors.Fill, colors.Flash, 0.5f), 0.01f));

        Step(4, 0.025f);
        EXPECT_EQ(cursor.CurrentBackgroundColor(), Colors::Clear);
        EXPECT_LT(cursor.CurrentFillColor()->a, 0.8f);
        // At 1.05 s the cursor is already fading but must still be visible. Four more steps bring
        // it to 1.15 s, when it has to be gone.
        EXPECT_TRUE(IsShown(cursor));
        Step(4, 0.025f);
        EXPECT_FALSE(IsShown(cursor));
    }
}

TEST_F(AbilityCursorTest, ASuppliedTimeHoldsForItsFrame)
{
    AbilityCursor& cursor = AddDanger("circle");
    for (int frame = 0; frame < 100; ++frame) {
        // Supplying the same time in every frame must hold the fill still, however many frames
        // pass. If the cursor added the frames on top, the radius would drift away from 2.
        cursor.Display(0.45f);
        Step();
    }
    EXPECT_NEAR(FillRadius(cursor), 2, 0.001f);
    Step(1, 0.09f);
    // Left alone, the cursor goes on from the last supplied time: 0.45 + 0.09 = 0.54, and 4 * 0.54
    // / 0.9 = 2.4.
    EXPECT_NEAR(FillRadius(cursor), 2.4f, 0.001f);
}

TEST_F(AbilityCursorTest, ADangerAsShortAsItsFlashStartsEmpty)
{
    AbilityCursor& cursor = AddDanger("circle", 0.1f);
    cursor.Display(0);
    // A duration equal to the flash leaves no time for filling, which must not turn into a
    // division by zero at the start.
    EXPECT_EQ(FillRadius(cursor), 0);
}

TEST_F(AbilityCursorTest, TheAimModeDecidesWhereItStands)
{
    using enum ActionAimMode;
    const Vector3 caster{1, 0, 1};
    const Vector3 target{5, 0, 1};
    const struct {
        std::string_view Kind;
        ActionAimMode Mode;
        Vector3 Position, Forward;
    } cases[] = {{"cone", Direction, caster, Vectors::Right},   {"cone", Self, caster, Vectors::Right},
                 {"circle", Position, target, Vectors::Right},  {"circle", Self, caster, Vectors::Forward},
                 {"ring", Direction, target, Vectors::Forward}, {"ring", Self, caster, Vectors::Forward}};
    aim.Caster->GetTransform().SetPosition(caster);
    aim.Target = target;
    for (const auto& [kind, mode, position, forward] : cases) {
        AbilityCursor& cursor = AddAim(kind);
        cursor.SetAimMode(mode);
        cursor.Display();
        EXPECT_TRUE(Near(cursor.GetTransform().Position(), position)) << kind << NameOf(mode);
        EXPECT_TRUE(Near(cursor.GetTransform().Forward(), forward)) << kind << NameOf(mode);
    }

    AbilityCursor& danger = AddDanger("circle");
    danger.SetAimMode(Position);
    danger.Display(0);
    Step(5, 0.025f);
    // After 0.1 s of its 0.2 s of growth the danger is halfway from the caster at x = 1 to the
    // target at x = 5.
    EXPECT_TRUE(Near(danger.GetTransform().Position(), {3, 0, 1}));

    DestroyNow(aim.Caster->GetObject());
    Step();
    // Without a caster there is no starting point left, so the danger stands on the target itself.
    EXPECT_TRUE(Near(danger.GetTransform().Position(), target));
    DestroyNow(aim.GetObject());
    // Even when the whole action is gone, the danger has to finish its clock and hide, or it would
    // stay on the ground.
    EXPECT_TRUE(RunUntil([&] { return !IsShown(danger); }));
}

TEST_F(AbilityCursorTest, AnAimLightsTheEnemiesInsideWhileItCanBeCast)
{
    BattleActor& inside = Stand({0, 0, 3});
    const BattleActor& beyond = Stand({0, 0, 5});
    const BattleActor& ally = Stand({0, 0, 2.3f}, Ally);
    for (std::string_view kind : Kinds) {
        SCOPED_TRACE(kind);
        AbilityCursor& cursor = AddAim(kind);
        // The list ends with Available, so the cursor is lit again when the movement checks below
        // begin.
        for (State state : {State::Available, State::Unavailable, State::CastingInProgress, State::CastingSuspended,
                            State::Available}) {
            Show(cursor, state);
            EXPECT_EQ(Light(inside), state == State::Available || state == State::CastingInProgress ? 1 : 0);
            EXPECT_EQ(Light(beyond) + Light(ally), 0);
        }
        // The cursor stays shown while the actor walks out and back in, so the light must follow
        // the actor and not only a call to Display.
        inside.GetTransform().SetPosition({9, 0, 3});
        Run(0.1f);
        EXPECT_EQ(Light(inside), 0);

        inside.GetTransform().SetPosition({0, 0, 3});
        Run(0.1f);
        EXPECT_EQ(Light(inside), 1);
        cursor.Hide();
        // Read without another frame in between: Hide itself has to put the light out.
        EXPECT_EQ(Light(inside), 0);
    }
}

TEST_F(AbilityCursorTest, FlyersCanBeLeftOutAndARingSparesItsHole)
{
    const BattleActor& inHole = Stand({1.5f, 0, 0});
    const BattleActor& onBand = Stand({2, 0, 0});
    // This actor stands on the ring's band, where a walking one would be lit, so only its flying
    // can keep it dark.
    BattleActor& flyer = Stand({0, 0, 3});
    StatsModifiers flight;
    flight.Flying = true;
    flyer.Stats().ApplyModifiers(flight, 1);

    AbilityCursor& ring = AddAim("ring");
    ring.SetHighlightFlying(false);
    Show(ring);
    // The three lights are packed into a vector so that one comparison covers them and a failure
    // prints them together.
    EXPECT_EQ(Vector3(Light(inHole), Light(onBand), Light(flyer)), Vector3(0, 1, 0));

    // The lit actor disappears while the cursor still shows it, and the next frame has to get by
    // without it.
    DestroyNow(onBand.GetObject());
    Step();
}

TEST_F(AbilityCursorTest, TheFirstHitMarkGoesToTheNearestOfTheLiving)
{
    // The farthest is created first, so the order of creation cannot pass for the order of
    // distance.
    BattleActor& last = Stand({0, 0, 3.5f});
    BattleActor& first = Stand({0, 0, 1});
    BattleActor& second = Stand({0, 0, 2});
    AbilityCursor& cursor = AddAim("rectangle");
    cursor.SetHighlightingMode(Highlighting::FirstHit);
    Show(cursor);
    EXPECT_EQ(Vector3(Light(first), Light(second), Light(last)), Vector3(1, 0, 0));

    // The dead actor still stands nearest to the caster, so it must be skipped for being dead and
    // not for its place.
    Damage(first, 1000, aim.Caster.Get());
    Run(0.2f);
    EXPECT_EQ(Vector3(Light(first), Light(second), Light(last)), Vector3(0, 1, 0));

    DestroyNow(second.GetObject());
    Run(0.2f);
    EXPECT_EQ(Light(last), 1);
    // No candidate is left when the cursor hides, so it must not try to darken an actor that no
    // longer exists.
    DestroyNow(last.GetObject());
    cursor.Hide();
}

TEST_F(AbilityCursorTest, AVolumesPreviewLightsOnlyAsManyOfTheLivingAsItWouldHit)
{
    const BattleActor& last = Stand({0, 0, 3.5f});
    BattleActor& first = Stand({0, 0, 1});
    const BattleActor& second = Stand({0, 0, 2});
    // The volume stays inactive. The cursor only takes its settings from it, here the limit of two
    // hits.
    SceneObject& volume = Build(R"({"active": false, "components": {"SphereCollider": {"_isTrigger": true},
                                    "CharacterAreaHit": {"_maxHitCount": 2}}})");
    AbilityCursor& cursor = AddAim("circle");
    cursor.SetHighlightingMode(Highlighting::CharacterAreaHitMultiplier);
    cursor.SetCharacterAreaHitHighlighter(volume.GetComponent<CharacterAreaHit>());
    Show(cursor);
    // All three stand in the circle, but the limit leaves light for the two nearest.
    EXPECT_EQ(Vector3(Light(first), Light(second), Light(last)), Vector3(1, 1, 0));

    DestroyNow(first.GetObject());
    Run(0.2f);
    // With the nearest gone, the place it took up passes to the next one, so the farthest lights
    // up too.
    EXPECT_EQ(Vector2(Light(second), Light(last)), Vector2(1, 1));
}

TEST_F(AbilityCursorTest, ACopyMadeUnderAnInactiveActionWakesWhenItIsShown)
{
    // Everything added below starts under an inactive parent and must set itself up when it is
    // first displayed.
    aim.GetObject().SetActive(false);
    for (std::string_view kind : Kinds) {
        SCOPED_TRACE(kind);
        AbilityCursor& danger = AddDanger(kind);
        danger.Display(0);
        EXPECT_TRUE(Near(*danger.CurrentFillColor(), AbilityCursor::PhysicalDangerColors.Fill));
        // Long enough for the full second of the warning and the short fade after it.
        EXPECT_TRUE(RunUntil([&] { return !IsShown(danger); }, 1.3f));

        AbilityCursor& cursor = AddAim(kind);
        cursor.SetHighlightingMode(Highlighting::SingleTarget);
        // In the Unavailable state nobody is to be lit, so the collider is expected to be switched
        // off.
        Show(cursor, State::Unavailable);
        EXPECT_FALSE(cursor.RequireComponent<Collider>().IsEnabled());
        EXPECT_EQ(cursor.GetTransform().Find("DirectionLine") != nullptr, kind == "cone" || kind == "rectangle");
    }
}

TEST_F(AbilityCursorTest, ACursorBringsItsPartsAndFindsItsFill)
{
    // The collider is there, so the missing shape is the only thing left to complain about.
    EXPECT_THAT(support::ErrorOf([&] { Build(R"({"components": {"BoxCollider": {}, "ConeCursor": {}}})"); }),
                testing::HasSubstr("needs a Shape"));

    // A circle brings its own collider. A fill shape one level below "Fill" counts only for the rectangle, and the
    // first frame collapses the fill that a cursor has found.
    struct Case {
        std::string_view Cursor;
        std::string_view Shape;
        std::string_view Collider;
        bool FindsDeepFill;
    };
    for (const Case& test : {Case{"CircleCursor", "CircleShape", "", false},
                             Case{"RectangleCursor", "RectangleShape", R"("BoxCollider": {},)", true}}) {
        SCOPED_TRACE(test.Cursor);
        // Doubled braces are literal ones. The collider is the third argument but is printed
        // first, with its own comma, so an empty one still leaves valid JSON.
        auto& cursor = Build<AbilityCursor>(fmt::format(
            R"({{"components": {{{2} "{0}": {{}}, "{1}": {{}}}},
                "children": {{"Fill": {{"children": {{"Deep": {{"components": {{"{1}": {{}}}}}}}}}}}}}})",
            test.Cursor, test.Shape, test.Collider));
        EXPECT_NE(cursor.GetComponent<MeshRenderer>(), nullptr);
        EXPECT_NE(cursor.GetComponent<Collider>(), nullptr);
        cursor.SetGameCharacterTargetProvider(&aim);
        cursor.Display();
        Step();

        const Transform& deep = *cursor.GetTransform().Find("Fill/Deep");
        const float fillSize = test.Cursor == "CircleCursor"
                                   ? deep.GetObject().RequireComponent<CircleShape>().Radius()
                                   : deep.GetObject().RequireComponent<RectangleShape>().Length();
        // A radius or length of 0 means the cursor took the deep shape as its fill. A shape it did
        // not find keeps the size it was built with.
        EXPECT_EQ(fillSize == 0.0f, test.FindsDeepFill);
    }
}

TEST_F(AbilityCursorTest, AnArrowEndsAtWhatWouldStopItsShot)
{
    // The arrow looks up the action's projectile to learn which obstacles would stop the shot. It
    // can stay inactive, since it is never fired.
    Build(R"({"active": false, "components": {"DirectionalProjectile": {}}})", &aim.GetTransform());
    Build(R"({"layer": "ObstaclePhysic.Low", "position": [0, 0, 1.5], "components": {"BoxCollider": {}}})");
    SceneObject& wall =
        Build(R"({"layer": "ObstaclePhysic.High", "position": [0, 0, 3], "components": {"BoxCollider": {}}})");

    // The arrow has to measure the same way whether its action is active when it is added or still
    // asleep.
    for (bool wakesAtOnce : {true, false}) {
        aim.GetObject().SetActive(wakesAtOnce);
        wall.SetActive(true);
        AbilityCursor& arrow = AddAim("arrow");
        const auto& box = arrow.RequireComponent<BoxCollider>();
        Show(arrow);
        // The low obstacle at 1.5 does not stop the shot. The wall does, and its near face is at 3
        // - 0.5 = 2.5, so the box is 2.5 long and centred at half of that.
        EXPECT_TRUE(Near(box.Size(), {1, 2, 2.5f}));
        EXPECT_TRUE(Near(box.Center(), {0, 1, 1.25f}));
        // The sprite extends beyond the box by a fixed 0.85: 2.5 + 0.85 = 3.35.
        EXPECT_NEAR(arrow.GetComponentInChildren<SpriteRenderer>()->Size().y, 3.35f, 0.001f);

        wall.SetActive(false);
        Step();
        // With the wall out of the way the arrow returns to its full length within one frame.
        EXPECT_EQ(box.Size().z, 4);
    }
}

using ProjectileCursorTest = support::ProjectileTest;

TEST_F(ProjectileCursorTest, AStrikeCutShortWarnsAfreshOnItsNextFlight)
{
    SetResources(R"("_circleDangerCursor": "Prefabs/Cursors/circle_danger.json")");
    const BattleActor& enemy = SpawnActor(Enemy, {0, 0, 3});
    ProjectileGroup group =
        MakeGroup("StationaryProjectile",
                  {.Fields = R"("DangerDisplay": "Physical", "PreProjectileDuration": 1, "DistanceOffsetBase": 3)",
                   .Volume = R"("_maxHitCount": 1)",
                   .Collider = R"("CapsuleCollider": {"_isTrigger": true, "_radius": 1.5})"});

    for (int flight = 1; flight <= 2; ++flight) {
        auto& strike = static_cast<StationaryProjectile&>(Fire(group));
        const CircleCursor& cursor = *strike.CircleDangerCursor();
        Step(4);
        // Only a few frames of the 0.2 s growth have passed. If the second flight inherited the
        // first one's clock, the radius would already be 1.5.
        EXPECT_NEAR(BackgroundRadius(cursor), 0.3f, 0.11f);
        EXPECT_EQ(cursor.CurrentBackgroundColor(), AbilityCursor::PhysicalDangerColors.Background);
        Run(0.4f);
        EXPECT_TRUE(Near(Where(cursor), Where(strike)));
        // About 0.45 s have passed, half of the 0.9 s of filling: 1.5 / 2 = 0.75.
        EXPECT_NEAR(FillRadius(cursor), 0.75f, 0.06f);

        ASSERT_TRUE(Land(strike));
        EXPECT_EQ(Lost(enemy), 10 * flight);
        // One hit uses up the volume and ends the flight early. The cursor must still be visible
        // here, otherwise the next round would not test a warning that was cut short.
        EXPECT_TRUE(IsShown(cursor)) << "the flight should end before its cursor has faded";
    }
}

}  // namespace
}  // namespace battle
