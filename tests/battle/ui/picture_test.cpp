/*
 * Renders cursors, health bars and the attack marker and compares the colours of the pictures with
 * expected ones. The fixture sets up a camera and a plain ground, and each test shows something,
 * advances time, takes a picture and samples it at world positions or measures the share of a
 * colour. Samples are chosen along +z, where the cursors point and end at 4.
 */
#include "battle/ui/attack_cursor.h"
#include "battle/ui/ui_health_bar.h"
#include "cursor_test.h"
#include "support/pictures.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;

// Must equal the _Color of the ground material below, since samples are compared with it.
constexpr Color Grass{0.45f, 0.75f, 0.3f};

// Ordinary alpha blending: a red of 1 at alpha 0.3 gives 0.45 + 0.55 * 0.3 = 0.615. The result is
// opaque, as the pictures are.
Color OverGrass(Color color)
{
    Color blend = Lerp(Grass, color, color.a);
    blend.a = 1.0f;
    return blend;
}

/// The game's angle and distance, closer in, over plain ground on which the cursors lie without a gap.
class BattleUIPictureTest : public support::CursorTest {
protected:
    BattleUIPictureTest()
    {
        // The height of 27 over the distance of 20.3 is about the tangent of 53 degrees, so the
        // view is centred on the origin.
        Build(R"({"tag": "MainCamera", "position": [0, 27, -20.3], "rotation": [53, 0, 0],
            "components": {"Camera": {"_fieldOfView": 16, "_nearPlane": 5, "_farPlane": 400}}})");
        Build(R"({"components": {
            "MeshRenderer": {"_materials": ["materials/unlit.json"], "_properties": {"_Color": [0.45, 0.75, 0.3]}},
            "RectangleShape": {"_meshRenderer": ".", "_length": 40, "_width": 40}}})");
    }

    support::Pictures pictures{{480, 480}};
};

TEST_F(BattleUIPictureTest, AnAimTintsItsAreaInsideAnOutline)
{
    for (std::string_view kind : Kinds) {
        SCOPED_TRACE(kind);
        AbilityCursor& cursor = AddAim(kind);
        for (const auto& [state, colors] :
             {std::pair{AbilityCursorDisplayState::Available, AbilityCursor::AvailableColors},
              {AbilityCursorDisplayState::Unavailable, AbilityCursor::UnavailableColors}}) {
            cursor.SetDisplayState(state);
            cursor.Display();
            Step();
            const auto picture = pictures.Take();
            Color area = colors.Area;
            // The arrow's area is drawn at its own opacity, so the shared colour's alpha does not
            // apply.
            if (kind == "arrow")
                area.a = 0.3f;
            // A distance of 3 lies inside every kind, even the ring, which starts at 2, and 5 lies
            // beyond them.
            EXPECT_TRUE(Near(picture.ColorAt({0, 0, 3}), OverGrass(area), 0.02f));
            EXPECT_TRUE(Near(picture.ColorAt({0, 0, 5}), Grass, 0.01f));
            // Behind the caster only the circle covers the ground: the ring has its hole there and
            // the others point forwards.
            EXPECT_EQ(Near(picture.ColorAt({0, 0, -1}), Grass, 0.01f), kind != "circle");
            EXPECT_GT(picture.ShareOf(colors.Outline, 0.15f), 0.001f);
        }
        // Otherwise this cursor would still lie on the ground in the next kind's pictures.
        cursor.Hide();
    }
}

TEST_F(BattleUIPictureTest, ADangerFillsOutwardsAndLeavesNothingBehind)
{
    const AbilityCursor::DangerColors colors = AbilityCursor::PhysicalDangerColors;
    for (std::string_view kind : Kinds) {
        SCOPED_TRACE(kind);
        AbilityCursor& cursor = AddDanger(kind);
        cursor.Display(0);
        // An even fill over 4 units would have reached 2.32 after 0.58 of the one second, just
        // past the first sample and well short of the second.
        Run(0.58f);
        const auto filling = pictures.Take();
        const Color filled = filling.ColorAt({0, 0, 2.25f});
        const Color waiting = filling.ColorAt({0, 0, 3.75f});
        EXPECT_GT(filled.r, 0.85f);
        EXPECT_LT(filled.g, 0.3f);
        EXPECT_LT(waiting.r, 0.6f);
        EXPECT_LT(waiting.g, 0.55f);
        EXPECT_TRUE(Near(filling.ColorAt({0, 0, 5}), Grass, 0.01f));

        // The time is now 1.01, right after the danger has run out, when the flash should be near
        // its strongest.
        Run(0.43f);
        EXPECT_TRUE(Near(pictures.Take().ColorAt({0, 0, 3.75f}), colors.Flash, 0.2f));
        Run(0.2f);
        EXPECT_FALSE(cursor.GetObject().IsActiveSelf());
    }
}

TEST_F(BattleUIPictureTest, TheShippedBarsAndTheAttackMarkerShow)
{
    SetResources(R"("_healthBarPlayerPrefab": "Prefabs/Bars/player.json",
        "_healthBarAllyPrefab": "Prefabs/Bars/ally.json", "_healthBarEnemyPrefab": "Prefabs/Bars/enemy.json")");
    const support::ActorData data{
        R"("MaxSPBase": 3)", R"("BattleActorFX": {"_height": 1.4}, "BattleActorUI": {})",
        R"("Body": {"components": {"MeshRenderer": {"_mesh": "models/cubes/cube.glb#Body"}}})"};
    BattleActor* actors[] = {&SpawnActor(Player, {-3, 0, 0}, data), &SpawnActor(Ally, {0, 0, 0}, data),
                             &SpawnActor(Enemy, {3, 0, 0}, data)};
    Instantiate(Assets::Load<UIHealthBar>("Prefabs/Bars/wall.json"), {0, 0.5f, -3}, NoRotation)
        .SetBattleActor(actors[1]);
    Step();
    const Color green = *Color::Parse("#6fe02e");
    const Color red = *Color::Parse("#ff4a45");
    const Color marker = *Color::Parse("#fff3d9");
    // Nobody is hurt yet, so the bars are hidden. It also shows that the scene holds no such green
    // of its own.
    EXPECT_EQ(pictures.Take().ShareOf(green), 0);

    Instantiate(Assets::Load<AttackCursor>("Prefabs/Cursors/attack.json")).SetTarget(&SpawnActor(Enemy, {0, 0, 4}));
    // The ally's hit also reaches the wall bar bound to it, which is left 60 percent full: green
    // at its left end and not at its right.
    for (BattleActor* actor : actors)
        Damage(*actor, 40);
    actors[0]->SetSP(1.5f);
    Run(0.25f);
    const auto picture = pictures.Take();
    EXPECT_TRUE(Near(picture.ColorAt({-1.2f, 0.5f, -3}), green, 0.1f));
    EXPECT_FALSE(Near(picture.ColorAt({1.2f, 0.5f, -3}), green, 0.1f));
    EXPECT_GT(picture.ShareOf(red), 0.0002f);
    EXPECT_GT(picture.ShareOf(marker, 0.02f), 0.0005f);
}

}  // namespace
}  // namespace battle
