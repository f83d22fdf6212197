/*
 * Tests how an Interactable keeps track of the characters inside its trigger, a collider that may
 * sit on another object. Entering the trigger puts the interactable on the character's list;
 * leaving it, or switching the interactable off, takes it away again. A listener on the trigger
 * leads from the collider back to its one owner, which Interactable::From looks up. The tests move
 * the hero in and out with Place and read his list through Registered or the begin and end entries
 * that the spies write to the shared `log`.
 */
#include "game/interactable/interactable.h"

#include "engine/physics/collider.h"
#include "game/characters/game_character.h"
#include "support/engine_test.h"
#include "support/game/base_builder.h"
#include "support/library/nav_map.h"

namespace game {
namespace {

using namespace engine;
using support::SpyInteractable;
using testing::ElementsAre;
using testing::IsEmpty;

/// A spot whose trigger, on a child, is a sphere of radius 1 round the origin, and a character far from it.
class InteractableTest : public support::EngineTest {
protected:
    InteractableTest() : EngineTest(support::RegisterGameWithSpies) {}

    SpyInteractable& AddSpot(std::string_view name, std::string_view enabled = "true")
    {
        // The braces are doubled for the formatter. The trigger itself carries no enabled flag, so
        // a spot made with "false" has to switch it off by itself.
        SpyInteractable& spot = Build<SpyInteractable>(fmt::format(R"({{"name": "{}",
            "components": {{"SpyInteractable": {{"enabled": {}, "_trigger": "./Trigger"}}}},
            "children": {{"Trigger": {{"components": {{"SphereCollider": {{"_isTrigger": true, "_radius": 1}}}}}}}}}})",
                                                                   name, enabled));
        // The log is connected after the build, so nothing that happens during the build is
        // written to it.
        spot.Log = &log;
        return spot;
    }

    /// Lets the contacts of the new place come.
    void Place(Vector3 position)
    {
        hero->GetTransform().SetPosition(position);
        // Moving the transform alone registers nobody; the steps let physics report who entered
        // and who left.
        Step(2);
    }

    std::vector<std::string> Registered() const
    {
        std::vector<std::string> names;
        // The names keep the order of the character's own list, which the ElementsAre checks rely
        // on.
        for (const Ref<Interactable>& interactable : hero->Interactables())
            names.push_back(interactable->Name());
        return names;
    }

    support::NavMap map;
    // Its own second collider reaches 2 units further than its controller.
    Ref<GameCharacter> hero = Build<GameCharacter>(
        support::BaseBuilderCharacter(20, 0, "", R"(, "SphereCollider": {"_isTrigger": true, "_radius": 2.4})"));
    std::string log;
};

TEST_F(InteractableTest, ACharacterIsRegisteredOnceAndLeavesWithItsFirstCollider)
{
    SpyInteractable& spot = AddSpot("Spot");
    // Both of the hero's colliders are inside the trigger here, and still there is one entry and
    // one "begin".
    Place({0.5f, 0, 0});
    EXPECT_THAT(Registered(), ElementsAre("Spot"));
    EXPECT_EQ(log, "begin Spot");

    // The controller has left the trigger, the wide sphere has not.
    Place({2.5f, 0, 0});
    // At x = 2.5 the wide sphere of 2.4 reaches in to x = 0.1, well inside the trigger's radius of
    // 1. The first collider to leave has ended the registration all the same.
    EXPECT_THAT(Registered(), IsEmpty());
    EXPECT_EQ(log, "begin Spot, end Spot");
    // Now the wide sphere leaves as well. That late exit must not disturb the count, or the return
    // below would not register.
    Place({20, 0, 0});
    Place({0.5f, 0, 0});
    EXPECT_THAT(Registered(), ElementsAre("Spot"));
    EXPECT_EQ(Interactable::From(spot.Trigger()), &spot);
}

TEST_F(InteractableTest, SwitchingOffSendsEveryCharacterAwayUntilTheTriggerFindsThemAgain)
{
    SpyInteractable& spot = AddSpot("Spot");
    // This one is built at x = -0.5, already inside the trigger, so that two characters have to be
    // sent away.
    GameCharacter& other = Build<GameCharacter>(support::BaseBuilderCharacter(-0.5f, 0));
    Place({0.5f, 0, 0});
    EXPECT_THAT(Registered(), ElementsAre("Spot"));
    EXPECT_THAT(other.Interactables(), ElementsAre(Ref<Interactable>(spot)));

    spot.SetEnabled(false);
    // No step is needed: both lists are empty as soon as SetEnabled returns.
    EXPECT_THAT(Registered(), IsEmpty());
    EXPECT_THAT(other.Interactables(), IsEmpty());
    EXPECT_FALSE(spot.Trigger().IsEnabled());
    Step(2);
    EXPECT_THAT(Registered(), IsEmpty());

    spot.SetEnabled(true);
    EXPECT_TRUE(spot.Trigger().IsEnabled());
    // Switching on brings nobody back by itself. The trigger has to report the contacts again,
    // which takes the steps below.
    EXPECT_THAT(Registered(), IsEmpty());
    Step(2);
    EXPECT_THAT(Registered(), ElementsAre("Spot"));
}

TEST_F(InteractableTest, ADestroyedCharacterInsideIsPassedOver)
{
    SpyInteractable& spot = AddSpot("Spot");
    Place({0.5f, 0, 0});
    // The spot had registered this character, and DestroyNow removes it before any exit is
    // reported. Switching off then has to get past an entry whose character is gone.
    DestroyNow(hero->GetObject());
    spot.SetEnabled(false);
    EXPECT_FALSE(spot.Trigger().IsEnabled());
}

TEST_F(InteractableTest, AnInteractableMadeSwitchedOffKeepsItsTriggerOff)
{
    SpyInteractable& spot = AddSpot("Spot", "false");
    // The hero stands inside from the start, so what keeps him off the list is the disabled
    // trigger and not his distance.
    Place({0.5f, 0, 0});
    EXPECT_FALSE(spot.Trigger().IsEnabled());
    EXPECT_THAT(Registered(), IsEmpty());
    spot.SetEnabled(true);
    Step(2);
    EXPECT_THAT(Registered(), ElementsAre("Spot"));
}

TEST_F(InteractableTest, OnlyALiveInteractablesTriggerNamesIt)
{
    SpyInteractable& spot = AddSpot("Spot");
    const Collider& trigger = spot.Trigger();
    EXPECT_EQ(Interactable::From(trigger), &spot);
    // Colliders that serve no interactable, the hero's own and one from the map, give null.
    EXPECT_EQ(Interactable::From(hero->RequireComponent<Collider>()), nullptr);
    EXPECT_EQ(Interactable::From(map.Root().Child(0).GetObject().RequireComponent<Collider>()), nullptr);

    // This destroys the component alone; its object and the trigger child live on, so `trigger`
    // stays a valid reference.
    DestroyNow(spot);
    // The lookup gives null at once, while the listener component is checked after the next step.
    EXPECT_EQ(Interactable::From(trigger), nullptr);
    Step();
    EXPECT_EQ(trigger.GetComponent<Interactable::RemoteTriggerListener>(), nullptr);
    Place({0.5f, 0, 0});
    EXPECT_THAT(Registered(), IsEmpty());
}

TEST_F(InteractableTest, ACopyListensToItsOwnTriggerOnce)
{
    SpyInteractable& spot = AddSpot("Spot");
    SpyInteractable& copy = Instantiate(spot);
    copy.GetObject().SetName("Copy");
    copy.Log = &log;
    // The lookup from the copy's trigger must lead to the copy, and the copy must not add another
    // listener to the one it has.
    EXPECT_EQ(Interactable::From(copy.Trigger()), &copy);
    EXPECT_EQ(copy.Trigger().GetComponents<Interactable::RemoteTriggerListener>().size(), 1u);
    Place({0.5f, 0, 0});
    EXPECT_THAT(Registered(), ElementsAre("Spot", "Copy"));
}

TEST_F(InteractableTest, TwoInteractablesCannotShareATrigger)
{
    EXPECT_THAT(support::ErrorOf([&] {
                    Build(R"({"name": "Pair", "children": {
            "First": {"components": {"SpyInteractable": {"_trigger": "../Trigger"}}},
            "Second": {"components": {"SpyInteractable": {"_trigger": "../Trigger"}}},
            "Trigger": {"components": {"SphereCollider": {"_isTrigger": true}}}}})");
                }),
                testing::HasSubstr("Pair/Second: the trigger Pair/Trigger already belongs to another Interactable"));
    // The failed build leaves Pair in the scene, so the first owner can still be checked.
    const SceneObject& pair = *Scene::Find("Pair");
    const Collider& trigger = pair.GetTransform().Find("Trigger")->GetObject().RequireComponent<Collider>();
    EXPECT_EQ(Interactable::From(trigger)->Name(), "First");

    // The refused one's end leaves the first one's entry alone.
    DestroyNow(pair.GetTransform().Find("Second")->GetObject());
    // Ending an interactable that failed to take the trigger must not clear the entry of the one
    // that holds it.
    EXPECT_EQ(Interactable::From(trigger)->Name(), "First");
}

TEST_F(InteractableTest, TheDefaultsAreNoPriorityNoLimitAndAPlaceAbove)
{
    SpyInteractable& spot = AddSpot("Spot");
    spot.GetTransform().SetPosition({3, 0, 4});
    // The qualified names call the base class's own versions, even where SpyInteractable overrides
    // them.
    EXPECT_EQ(spot.Interactable::Priority(), 0);
    EXPECT_EQ(spot.Interactable::MaxAngle(), 360.0f);
    // The place is one unit above the object: (3, 0, 4) gives (3, 1, 4).
    EXPECT_TRUE(support::Near(spot.TargetPosition(), {3, 1, 4}));
}

}  // namespace
}  // namespace game
