/*
 * Checks which cursors an ability gets for its shape, team and danger display, how long they live
 * and when they show. Each test spawns a caster from a few JSON fields, finds its ability with
 * AbilityOf, and then aims it, orders it or steps the clock. ShapeOf turns cursors into text for
 * comparison, while IsShown judges visibility and reads a missing cursor as hidden.
 */
#include "ability_test.h"
#include "battle/ui/arrow_cursor.h"
#include "battle/ui/circle_cursor.h"
#include "battle/ui/cone_cursor.h"
#include "battle/ui/rectangle_cursor.h"
#include "battle/ui/ring_cursor.h"
#include "engine/scene/scene.h"

namespace battle {
namespace {

using namespace engine;
using AbilityCursorsTest = support::AbilityTest;

constexpr Vector3 Point{0, 0, 4};

// Puts a cursor's kind and sizes into one string, so that a table row can hold the whole
// expectation. A null cursor fails each cast and gives the empty string, which the tests use to
// say that there is no cursor.
std::string ShapeOf(const AbilityCursor* cursor)
{
    if (const auto* circle = dynamic_cast<const CircleCursor*>(cursor))
        return fmt::format("circle {:g}", circle->Radius());
    if (const auto* cone = dynamic_cast<const ConeCursor*>(cursor))
        return fmt::format("cone {:g} {:g}", cone->Radius(), cone->Angle());
    if (const auto* rectangle = dynamic_cast<const RectangleCursor*>(cursor))
        return fmt::format("rectangle {:g} {:g}", rectangle->Length(), rectangle->Width());
    if (const auto* ring = dynamic_cast<const RingCursor*>(cursor))
        return fmt::format("ring {:g} {:g}", ring->Radius(), ring->Width());
    if (const auto* arrow = dynamic_cast<const ArrowCursor*>(cursor))
        return fmt::format("arrow {:g} {:g}", arrow->Length(), arrow->Width());
    return "";
}

TEST_F(AbilityCursorsTest, EveryTeamGetsTheDangerOfItsShapeAndOnlyThePlayerAnAim)
{
    // Cone, ring and arrow reach 6.5, which is the range of 6 plus the caster's radius of 0.5. The
    // circle takes _radius and the rectangle takes _length and _width as they stand. An arrow's
    // danger is a rectangle of the same size.
    for (const auto& [shape, aimed, danger] : {std::tuple{"None", "", ""},
                                               {"Circle", "circle 2", "circle 2"},
                                               {"Cone", "cone 6.5 60", "cone 6.5 60"},
                                               {"Rectangle", "rectangle 3 1", "rectangle 3 1"},
                                               {"Ring", "ring 6.5 1", "ring 6.5 1"},
                                               {"Arrow", "arrow 6.5 1", "rectangle 6.5 1"}}) {
        for (const BattleActorTeam team : {Player, Enemy}) {
            const AbilityAction& ability = AbilityOf(SpawnCaster(fmt::format(R"("_cursorShapeType": "{}",
                "_dangerDisplay": "Magical", "_range": [0, 6], "_radius": 2, "_angle": 60, "_length": 3, "_width": 1)",
                                                                             shape),
                                                                 team));
            EXPECT_EQ(ShapeOf(ability.AimCursor()), team == Player ? aimed : "");
            EXPECT_EQ(ShapeOf(ability.DangerCursor()), danger);
            // Having cursors does not show them: nothing has aimed or executed the ability yet.
            EXPECT_FALSE(IsShown(ability.AimCursor()) || IsShown(ability.DangerCursor()));
        }
    }
}

TEST_F(AbilityCursorsTest, NoCursorOutlivesItsBindingOrItsAbility)
{
    BattleActor& caster = SpawnCaster(R"("_cursorShapeType": "Circle", "_radius": 1, "_dangerDisplay": "Physical")");
    // Spawning has already bound the ability, so this binds it a second time. The count of two
    // below, one aim and one danger cursor, proves that no pair is left over from the first
    // binding.
    AbilityOf(caster).SetSource(&caster);
    Step();
    EXPECT_EQ(host.UIParent->Children().size(), 2u);
    Destroy(caster.GetObject());
    Step(2);
    EXPECT_TRUE(host.UIParent->Children().empty());
}

TEST_F(AbilityCursorsTest, TheAimTellsWhetherTheAbilityCanGoOff)
{
    using enum AbilityCursorDisplayState;
    BattleActor& caster =
        SpawnCaster(R"("_cursorShapeType": "Circle", "_radius": 1, "_castTime": 1, "_range": [2, 9])");
    AbilityAction& ability = AbilityOf(caster);
    const auto stateAt = [&](Vector3 point, bool cancelling) {
        ability.Aim(point, cancelling);
        return ability.AimCursor()->DisplayState();
    };

    // The cast takes 1 s. It reads as suspended before time has passed, as in progress at 0.5 s,
    // and as available at 1.1 s.
    caster.AimAbility(ability, Point, false);
    EXPECT_EQ(ability.AimCursor()->DisplayState(), CastingSuspended);
    Run(0.5f);
    EXPECT_EQ(stateAt(Point, false), CastingInProgress);
    Run(0.6f);
    EXPECT_EQ(stateAt(Point, false), Available);
    EXPECT_EQ(stateAt(Point, true), Unavailable);
    // The cast is complete, but a distance of 1 is nearer than the minimum range of 2. Point, at a
    // distance of 4, lies within the range.
    EXPECT_EQ(stateAt({0, 0, 1}, false), Unavailable);
}

TEST_F(AbilityCursorsTest, WithoutACastTheDangerShowsThroughTheWindUp)
{
    BattleActor& caster = SpawnCaster(R"("_cursorShapeType": "Circle", "_radius": 1, "_dangerDisplay": "Physical",
        "_spawns": [{"_animationDuration": 0.5}])",
                                      Enemy);
    AbilityAction& ability = AbilityOf(caster);
    caster.ExecuteAction(ability, Point);
    Run(0.3f);
    // There is no cast to time the danger by, so it takes the spawn's _animationDuration of 0.5 s.
    // At 0.3 s the wind-up is still running, and by Recovering it is over.
    EXPECT_EQ(ability.DangerCursor()->DangerDuration(), 0.5f);
    EXPECT_TRUE(IsShown(ability.DangerCursor()));
    ASSERT_TRUE(RunTo(ability, ActionStep::Recovering));
    EXPECT_FALSE(IsShown(ability.DangerCursor()));
}

TEST_F(AbilityCursorsTest, APredictedAimAtACharacterShowsNoDangerUnlessItIsCentredOnTheCaster)
{
    BattleActor& target = SpawnActor(Ally, Point);
    // The two casters differ in their aim mode alone. At 0.5 s the 2 s cast is far from its last
    // 0.1 s, so the predicted aim at the target can still shift, whereas a circle around the
    // caster has its place already.
    for (const std::string_view mode : {"Target", "Self"}) {
        BattleActor& caster = SpawnCaster(fmt::format(R"("_cursorShapeType": "Circle", "_radius": 1, "_castTime": 2,
            "_dangerDisplay": "Physical", "_aimPredictPosition": true, "_stopTargetAimingDuration": 0.1,
            "_aimMode": "{}")",
                                                      mode),
                                          Enemy);
        caster.ExecuteAction(AbilityOf(caster), target);
        Run(0.5f);
        // Without a running cast, a hidden danger would prove nothing about the aim mode.
        ASSERT_TRUE(caster.IsCasting());
        EXPECT_EQ(IsShown(AbilityOf(caster).DangerCursor()), mode == "Self");
    }
}

}  // namespace
}  // namespace battle
