/*
 * Checks how a character walks, picks its current interactable and strafes round a target. The
 * fixture builds a hero on a navigation map and spy interactables that write their begin and end
 * calls to a shared log, so a test can check the order of changes as well as the final choice.
 * Registering and unregistering can change the current one at once, while the choice by angle and
 * distance is made in a frame, so it matters whether a test steps before it looks. Movement and
 * strafing are read from the navigator, the animator and the transform.
 */
#include "game/characters/game_character.h"

#include "battle/animations/character_animation.h"
#include "battle/animator_hash.h"
#include "engine/animation/animator.h"
#include "library/navigation/character_controller_navigator.h"
#include "support/engine_test.h"
#include "support/game/base_builder.h"
#include "support/library/nav_map.h"

namespace game {
namespace {

using namespace engine;
using support::Near;
using support::SpyInteractable;

/// A character at the origin, facing +z, on flat ground.
class GameCharacterTest : public support::EngineTest {
protected:
    // The spies have to be registered as a component type, as the fixture builds them from JSON by
    // name.
    GameCharacterTest() : EngineTest(support::RegisterGameWithSpies) {}

    library::CharacterControllerNavigator& Navigator() const { return hero->GetNavigator(); }
    Vector3 Position() const { return hero->GetTransform().Position(); }

    /// Not in any trigger: the character is told of it directly, as an interactable's trigger would.
    SpyInteractable& Add(std::string_view name, Vector3 position, int priority = 0, float maxAngle = 360)
    {
        SpyInteractable& spy = Build<SpyInteractable>(fmt::format(
            R"({{"name": "{}", "position": [{}, {}, {}], "components": {{"SphereCollider": {{"_isTrigger": true}},
                 "SpyInteractable": {{"_trigger": ".", "_priority": {}, "_maxAngle": {}}}}}}})",
            name, position.x, position.y, position.z, priority, maxAngle));
        // The spies share the fixture's log, so calls on different spies are recorded in the order
        // in which they happen.
        spy.Log = &log;
        return spy;
    }
    SpyInteractable& Register(std::string_view name, Vector3 position, int priority = 0, float maxAngle = 360)
    {
        SpyInteractable& spy = Add(name, position, priority, maxAngle);
        hero->RegisterInteractable(spy);
        return spy;
    }

    std::string Current() const
    {
        const Interactable* current = hero->CurrentInteractable();
        return current ? current->Name() : "none";
    }
    std::string TakeLog() { return std::exchange(log, {}); }

    /// Walks for a number of frames along a world direction whose length is the stick's magnitude.
    void Walk(Vector3 direction, int frames)
    {
        // The stick is fed in again before every frame, as held input would be.
        for (int frame = 0; frame < frames; ++frame) {
            hero->Move(direction);
            Step();
        }
    }

    Animator& GetAnimator() const { return *hero->GetCharacterAnimation()->GetAnimator(); }

    // Declared before the hero, since members are initialised in this order and the character is
    // to be built with the map already there.
    support::NavMap map;
    Ref<GameCharacter> hero = Build<GameCharacter>(support::BaseBuilderCharacter(0, 0));
    std::string log;
};

TEST_F(GameCharacterTest, TheStickTurnsInPlaceBelowAFifthAndWalksAtTheRampsSpeedAbove)
{
    struct Case {
        const char* Ramp;  // empty for the default
        float Magnitude;
        bool Walks;
        float MoveSpeed;
    };
    // The last ramp runs from -1 to 3. At 0.25 it gives -1 + 4 * 0.25 = 0, and at 0.75 it gives 2,
    // which is cut to 1 and so to the full speed of 6. A magnitude of 0.9995 counts as full, as
    // 5.997 would fail the comparison. Below 0.2 the navigator keeps its speed of 5.
    for (const Case& test : {Case{"", 0.15f, false, 5}, Case{"", 0.2f, true, 6}, Case{"", 0.5f, true, 6},
                             Case{"[[0, 0], [1, 1]]", 0.5f, true, 3}, Case{"[[0, 0], [1, 1]]", 0.9995f, true, 6},
                             Case{"[[0, -1], [1, 3]]", 0.25f, true, 0}, Case{"[[0, -1], [1, 3]]", 0.75f, true, 6}}) {
        SCOPED_TRACE(testing::Message() << test.Ramp << " at " << test.Magnitude);
        const std::string ramp = *test.Ramp ? fmt::format(R"(, "_joystickMagnitudeToSpeedRamp": {})", test.Ramp) : "";
        GameCharacter& walker = Build<GameCharacter>(support::BaseBuilderCharacter(5, 5, ramp));
        walker.Move(Vector3(test.Magnitude, 0, 0));
        EXPECT_FLOAT_EQ(walker.GetNavigator().MoveSpeed(), test.MoveSpeed);
        // The goal lies twice the stick's vector ahead: a magnitude of 0.5 from x = 5 gives x = 6.
        EXPECT_TRUE(Near(walker.GetNavigator().TargetPosition(), {5 + 2 * test.Magnitude, 0, 5}));
        Step(3);
        EXPECT_TRUE(Near(walker.GetTransform().Forward(), Vectors::Right));
        // Turning is expected in each case but moving is not: a ramp that yields 0 leaves the
        // character on the spot even above the threshold.
        EXPECT_EQ(walker.GetTransform().Position().x > 5.001f, test.Walks && test.MoveSpeed > 0);
        // The walker is removed, and a frame run, so that the next one can start from the same
        // place.
        Destroy(walker.GetObject());
        Step();
    }
}

TEST_F(GameCharacterTest, AZeroStickLeavesTheNavigatorAlone)
{
    hero->Move(Vectors::Zero);
    EXPECT_FALSE(Navigator().IsUpdatingMove());
    // 5 is the speed the navigator had before, where a move with the default ramp would have set
    // 6.
    EXPECT_EQ(Navigator().MoveSpeed(), 5.0f);
}

TEST_F(GameCharacterTest, TheSpeedMultiplierIsClampedBeforeItReachesTheNavigator)
{
    for (const auto& [multiplier, stored] : {std::pair{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}}) {
        hero->SetMovementSpeedMultiplier(multiplier);
        EXPECT_EQ(hero->MovementSpeedMultiplier(), stored);
        // The full speed is 6, so a multiplier of 0.5 gives 3, while 2 is cut to 1 and gives 6
        // again, and -1 becomes 0.
        EXPECT_EQ(Navigator().MoveSpeed(), stored * 6);
    }
}

TEST_F(GameCharacterTest, TheFirstToRegisterIsCurrentAtOnceAndTheFrameChoosesAgain)
{
    Register("Behind", {0, 0, -1});
    EXPECT_EQ(Current(), "Behind");
    Register("Ahead", {0, 0, 1});
    // Equal priority does not displace the current one at registration, even from a better
    // position. The scores are compared in the next frame.
    EXPECT_EQ(Current(), "Behind");
    EXPECT_EQ(TakeLog(), "begin Behind");

    Step();
    EXPECT_EQ(Current(), "Ahead");
    Step();
    // The second frame adds nothing to the log, so the choice has settled.
    EXPECT_EQ(TakeLog(), "end Behind, begin Ahead");
}

TEST_F(GameCharacterTest, AHigherPriorityTakesOverAtRegistrationAndAnEqualOneWaits)
{
    Register("First", {0, 0, 3});
    Register("Equal", {0, 0, 1});
    EXPECT_EQ(Current(), "First");
    // It stands behind the hero and as far off as the first, so its priority alone decides.
    Register("Higher", {0, 0, -3}, 1);
    EXPECT_EQ(Current(), "Higher");
    Step();
    EXPECT_EQ(Current(), "Higher");
    EXPECT_EQ(TakeLog(), "begin First, end First, begin Higher");
}

TEST_F(GameCharacterTest, WithinOnePriorityTheAngleWeighsTwiceTheDistance)
{
    // Each pair, in both orders of registration: the first wins. Ahead at 1 scores 2, at 90 degrees and 0.5 about
    // 1.756, and at 45 degrees and 2 about -1.49.
    const Vector3 ahead{0, 0, 1};
    const Vector3 side{0.5f, 0, 0};
    const Vector3 farOff{1.41421356f, 0, 1.41421356f};
    // The pairs form a chain of falling scores, 2 over 1.756 over -1.49, so each position but the
    // first and last appears once as winner and once as loser. In the first pair the winner is the
    // farther one.
    for (const auto& [winner, loser] : {std::pair{ahead, side}, {side, farOff}, {farOff, Vector3(-3, 0, 0)}}) {
        for (bool winnerFirst : {true, false}) {
            std::vector<Ref<SpyInteractable>> spies;
            if (!winnerFirst)
                spies.emplace_back(Register("Loser", loser));
            spies.emplace_back(Register("Winner", winner));
            if (winnerFirst)
                spies.emplace_back(Register("Loser", loser));
            Step();
            EXPECT_EQ(Current(), "Winner") << winner.x << ", " << winner.z << " first: " << winnerFirst;
            // Destroyed spies drop out of the choice, so the next round starts without rivals from
            // this one. The references in `spies` serve to find them again.
            for (const Ref<SpyInteractable>& spy : spies)
                Destroy(spy->GetObject());
            Step();
        }
    }
}

// Both stand at 90 degrees and 0.5 away, so their scores are equal and the order of registration
// decides.
TEST_F(GameCharacterTest, OnAnEqualScoreTheEarlierRegisteredStays)
{
    Register("Left", {-0.5f, 0, 0});
    Register("Right", {0.5f, 0, 0});
    Step(2);
    EXPECT_EQ(Current(), "Left");
    EXPECT_EQ(TakeLog(), "begin Left");
}

TEST_F(GameCharacterTest, AnInteractableOutsideItsAngleIsNeverChosenAndHoldsBackNoOne)
{
    for (bool narrowFirst : {true, false}) {
        if (!narrowFirst)
            Register("Ahead", {0, 0, 2});
        // Seen from the hero it is about 76 degrees off +z. A maximum of 90 is the whole cone, 45
        // to each side, so it starts outside.
        SpyInteractable& narrow = Register("Narrow", {2, 0, 0.5f}, 1, 90);
        if (narrowFirst)
            Register("Ahead", {0, 0, 2});
        // Registration goes by priority without regard to the angle, so it is current until the
        // next frame weighs the cone.
        EXPECT_EQ(Current(), "Narrow");
        Step();
        EXPECT_EQ(Current(), "Ahead") << "narrow first: " << narrowFirst;

        // Turned towards it, it is in its cone, and its priority wins.
        Navigator().LookAt(Vector3(2, 0, 0.5f), false);
        Step();
        EXPECT_EQ(Current(), "Narrow");
        // The turn is stopped and the rotation put back before the hero is told to look ahead
        // again, so the next choice is made with the old facing.
        Navigator().Stop();
        Navigator().SetRotation(NoRotation);
        Navigator().LookAt(Vector3(0, 0, 1), false);
        Step();
        EXPECT_EQ(Current(), "Ahead");
        Navigator().Stop();
        hero->UnregisterInteractable(narrow);
        // Unregistering changes the hero's list, so the loop walks over a copy.
        for (const Ref<Interactable>& left : std::vector(hero->Interactables().begin(), hero->Interactables().end()))
            hero->UnregisterInteractable(*left);
        EXPECT_EQ(Current(), "none");
    }
}

TEST_F(GameCharacterTest, TheFacingIsWhereTheNavigatorHeadsOrElseTheLastSuchDirection)
{
    GameCharacter& turned = Build<GameCharacter>(support::BaseBuilderCharacter(10, 0));
    turned.GetTransform().SetRotation(AngleAxis(90, Vectors::Up));
    // Its first facing was taken when it was made, before the turn.
    Register("Right", {11, 0, 0});
    Register("Ahead", {10, 0, 1});
    Register("Back", {10, 0, -1});
    // Registering through the fixture told the hero about them. The turned character has to be
    // told separately, and the hero's list is a handy source.
    for (const Ref<Interactable>& interactable : hero->Interactables())
        turned.RegisterInteractable(*interactable);
    Step();
    ASSERT_TRUE(turned.CurrentInteractable());
    // All three are 1 away, so the angle decides. The character's transform faces +x, yet the one
    // towards +z wins, as the turn went past the navigator.
    EXPECT_EQ(turned.CurrentInteractable()->Name(), "Ahead");

    turned.Move(Vector3(0, 0, -1));
    Step();
    EXPECT_EQ(turned.CurrentInteractable()->Name(), "Back");
    turned.GetNavigator().Stop();
    Step(2);
    // Once stopped, the navigator has no heading, and the last one, -z, still counts.
    EXPECT_EQ(turned.CurrentInteractable()->Name(), "Back");
}

TEST_F(GameCharacterTest, TheLockHoldsOffOnlyTheFramesChoice)
{
    Register("Behind", {0, 0, -1});
    Register("Ahead", {0, 0, 1});
    hero->SetCurrentInteractableLocked(true);
    Step(2);
    // Without the lock the frame would have moved on to the one ahead.
    EXPECT_EQ(Current(), "Behind");
    EXPECT_TRUE(hero->IsCurrentInteractableLocked());

    Register("Urgent", {0, 0, -2}, 1);
    EXPECT_EQ(Current(), "Urgent");
    // A higher priority takes over at registration in spite of the lock and also releases it, so
    // whoever set the lock cannot count on it lasting.
    EXPECT_FALSE(hero->IsCurrentInteractableLocked());
}

TEST_F(GameCharacterTest, ChoosingTheCurrentOneAgainChangesNothing)
{
    Register("Ahead", {0, 0, 1});
    hero->SetCurrentInteractableLocked(true);
    hero->SetCurrentInteractableLocked(false);
    Step(3);
    // Each frame chooses the same one again, which must not end and begin it anew.
    EXPECT_EQ(TakeLog(), "begin Ahead");
}

// No frame is run in this test, so every change of the current one comes from registering or
// unregistering, and the scores by angle and distance play no part.
TEST_F(GameCharacterTest, TheSuccessorHasTheHighestPriorityThenStandsNearestToTheRemovedOne)
{
    SpyInteractable& removed = Register("Removed", {4, 0, 4}, 2);
    Register("NearTheHero", {0, 0, 0.5f});
    Register("NearTheRemoved", {4, 0, 3});
    SpyInteractable& farButHigh = Register("FarButHigh", {-6, 0, -6}, 1);
    hero->SetCurrentInteractableLocked(true);
    hero->UnregisterInteractable(removed);
    // Priority comes first: this one is the farthest from the removed one, but has priority 1
    // against 0. Removing the current one also releases the lock.
    EXPECT_EQ(Current(), "FarButHigh");
    EXPECT_FALSE(hero->IsCurrentInteractableLocked());

    hero->SetCurrentInteractableLocked(true);
    SpyInteractable& urgent = Register("Urgent", {4, 0, 4}, 5);
    // Removing one that is not current changes nothing else.
    hero->UnregisterInteractable(farButHigh);
    EXPECT_EQ(Current(), "Urgent");
    hero->UnregisterInteractable(urgent);
    // With priorities equal, the distance is measured from the removed one at (4, 0, 4): 1 for
    // this one against about 5.3 for the one near the hero.
    EXPECT_EQ(Current(), "NearTheRemoved");
    EXPECT_EQ(TakeLog(), "begin Removed, end Removed, begin FarButHigh, end FarButHigh, begin Urgent, end Urgent, "
                         "begin NearTheRemoved");

    // Taken from the back, the current one goes first, so the log shows the hero's neighbour begin
    // and end before nothing is left.
    while (!hero->Interactables().empty())
        hero->UnregisterInteractable(*hero->Interactables().back());
    EXPECT_EQ(Current(), "none");
    EXPECT_EQ(TakeLog(), "end NearTheRemoved, begin NearTheHero, end NearTheHero");
}

TEST_F(GameCharacterTest, ADestroyedCurrentInteractableCountsAsNoneAndIsNotEnded)
{
    SpyInteractable& gone = Register("Gone", {0, 0, 1});
    Destroy(gone.GetObject());
    Step();
    EXPECT_EQ(Current(), "none");
    Register("Next", {0, 0, 2});
    Step();
    EXPECT_EQ(Current(), "Next");
    // There is no "end Gone": a destroyed interactable is dropped without a call on it.
    EXPECT_EQ(TakeLog(), "begin Gone, begin Next");
}

TEST_F(GameCharacterTest, WhileStrafingItFacesTheTargetAndFeedsItsTravelToTheAnimator)
{
    // Far enough that walking a few units hardly turns the character.
    Transform& target = SceneObject::Create("Target").GetTransform();
    target.SetPosition({0, 3, 100});
    hero->SetStrafingTarget(&target);
    Step();
    EXPECT_EQ(GetAnimator().LayerWeight(GameCharacter::StrafingLayer), 1.0f);
    EXPECT_TRUE(Navigator().FreezeRotation());
    EXPECT_EQ(Navigator().SpeedAngularMalusWeight(), 0.25f);

    struct Case {
        Vector3 Stick;
        Vector2 Strafing;  // x and z
    };
    for (const Case& test : {Case{{0, 0, -1}, {0, -1}}, Case{{1, 0, 0}, {1, 0}}, Case{{0, 0, 1}, {0, 1}}}) {
        Walk(test.Stick, 40);
        // The expected direction is level: the hero's height is zeroed and the target's height of
        // 3 taken off, so a target above must not tilt the character.
        EXPECT_TRUE(Near(hero->GetTransform().Forward(),
                         Normalized(target.Position() - Position() * Vector3(1, 0, 1) - Vector3(0, 3, 0)), 0.01f));
        // The animator gets the travel relative to the facing, so with the target ahead, walking
        // towards -z is expected as z = -1.
        const Vector2 strafing(GetAnimator().GetFloat(battle::AnimatorHash::StrafingX),
                               GetAnimator().GetFloat(battle::AnimatorHash::StrafingZ));
        // The downward push that keeps the controller grounded tilts the direction a little.
        EXPECT_NEAR(strafing.x, test.Strafing.x, 0.06f) << test.Stick.x << ", " << test.Stick.z;
        EXPECT_NEAR(strafing.y, test.Strafing.y, 0.06f) << test.Stick.x << ", " << test.Stick.z;
    }
}

TEST_F(GameCharacterTest, ClearingTheStrafingTargetTurnsTowardsWhereItWas)
{
    Transform& target = SceneObject::Create("Target").GetTransform();
    target.SetPosition({5, 0, 0});
    hero->SetStrafingTarget(&target);
    Step(3);
    EXPECT_TRUE(Near(hero->GetTransform().Forward(), Vectors::Right));
    target.SetPosition({0, 0, 5});
    // No frame runs between the move and the clearing, so the hero still faces the old place and
    // the turn to the new one can be seen.
    hero->SetStrafingTarget(&target);
    hero->SetStrafingTarget(nullptr);
    EXPECT_TRUE(Near(Navigator().TargetPosition(), {0, 0, 5}));
    Step();
    EXPECT_EQ(GetAnimator().LayerWeight(GameCharacter::StrafingLayer), 0.0f);
    EXPECT_FALSE(Navigator().FreezeRotation());
    EXPECT_EQ(Navigator().SpeedAngularMalusWeight(), 1.0f);
    Step(2);
    EXPECT_TRUE(Near(hero->GetTransform().Forward(), Vectors::Forward));
    // The turn ends by itself and leaves no move running.
    EXPECT_FALSE(Navigator().IsUpdatingMove());
}

TEST_F(GameCharacterTest, WritingADestroyedStrafingTargetIsWritingNone)
{
    Transform& target = SceneObject::Create("Target").GetTransform();
    target.SetPosition({5, 0, 0});
    hero->SetStrafingTarget(&target);
    Step(3);
    target.SetPosition({0, 0, 5});
    Transform& gone = SceneObject::Create("Gone").GetTransform();
    gone.SetPosition({-5, 0, 0});
    DestroyNow(gone.GetObject());

    // Like clearing it: the character turns towards where the target was.
    hero->SetStrafingTarget(&gone);
    EXPECT_EQ(hero->StrafingTarget(), nullptr);
    // The goal is the place of the target held until now. The destroyed one had stood at x = -5,
    // and that position must not be used.
    EXPECT_TRUE(Near(Navigator().TargetPosition(), {0, 0, 5}));
    Step(3);
    EXPECT_TRUE(Near(hero->GetTransform().Forward(), Vectors::Forward));
}

TEST_F(GameCharacterTest, ADestroyedStrafingTargetIsDroppedWithoutATurn)
{
    Transform& target = SceneObject::Create("Target").GetTransform();
    target.SetPosition({5, 0, 0});
    hero->SetStrafingTarget(&target);
    Step(3);
    Destroy(target.GetObject());
    // Here the target held is itself destroyed, so the character finds out in its own frame.
    // Strafing ends as when it is cleared, but no turn is started.
    Step(2);
    EXPECT_EQ(hero->StrafingTarget(), nullptr);
    EXPECT_EQ(GetAnimator().LayerWeight(GameCharacter::StrafingLayer), 0.0f);
    EXPECT_FALSE(Navigator().FreezeRotation());
    EXPECT_FALSE(Navigator().IsUpdatingMove());

    // And a new one is taken as usual.
    Transform& next = SceneObject::Create("Next").GetTransform();
    next.SetPosition({0, 0, -5});
    hero->SetStrafingTarget(&next);
    Step(3);
    EXPECT_TRUE(Near(hero->GetTransform().Forward(), Vectors::Back));
}

TEST_F(GameCharacterTest, ACharacterWithoutAnAnimatorIsRefusedAtItsFirstFrame)
{
    Build(R"({"name": "Bare", "components": {"CharacterController": {}, "GameCharacter": {}}})");
    // Building it succeeds, and the missing animation is reported when the first frame runs.
    Step();
    ExpectError("Bare: a GameCharacter needs a CharacterAnimation");
}

}  // namespace
}  // namespace game
