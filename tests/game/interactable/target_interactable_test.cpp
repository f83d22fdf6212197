/*
 * Checks when being near a target turns into an interaction. Becoming the character's current
 * interactable is the first stage; the interaction itself begins once the player's stick is at
 * rest, and ends when the player steers, the character leaves or the target is switched off. The
 * tests bring the spot to a standing character, drive the joystick with a simulated finger, and
 * compare Counts after each stage. An NPC at the end shows the same begin and end through its log
 * lines.
 */
#include "game/interactable/target_interactable.h"

#include "game/interactable/npc_interactable.h"
#include "yard.h"

namespace game {
namespace {

using namespace engine;
using support::Finger;
using support::Spot;

/// The yard's spot, brought to a character that stands still; the stick is driven through the joystick.
class TargetInteractableTest : public YardTest {
protected:
    TargetInteractableTest()
    {
        BootYard();
        spot = Part<Spot>("Spot");
    }

    /// Steps until the spot has become the character's current interactable, which ends that frame.
    void BringSpotTo(const Component& character)
    {
        // The spot moves and the character does not, so that no steering is involved in the
        // approach.
        spot->GetTransform().SetPosition(character.GetTransform().Position());
        const bool isCurrent = RunUntil(
            [&] { return character.RequireComponent<GameCharacter>().CurrentInteractable() == spot.Get(); }, 1.0f);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(isCurrent);
    }

    /// A push too light to walk: the character turns in place, and the input reads as moving.
    void Steer(Finger& finger) { finger.MoveTo(Push(0.016f, 0.0f), 2); }

    std::string Counts() const
    {
        // The three values are begins, ends and whether the player is interacting now, so "1 0
        // true" is an interaction under way.
        return fmt::format("{} {} {}", spot->Begins, spot->Ends, spot->IsPlayerInteracting());
    }

    Ref<Spot> spot;
};

TEST_F(TargetInteractableTest, StandingStillBeginsAFrameLaterAndSteeringEndsItAtOnce)
{
    BringSpotTo(Hero());
    // The spot is current in this frame, but the interaction has to wait for the next one.
    EXPECT_EQ(Counts(), "0 0 false");
    Step();
    EXPECT_EQ(Counts(), "1 0 true");

    Finger finger(*this);
    finger.Down(StickHome());
    EXPECT_EQ(Counts(), "1 0 true") << "A press alone does not steer";
    Steer(finger);
    EXPECT_EQ(Counts(), "1 1 false");
    // The character turned without walking off, so the spot is still current and the release can
    // begin it a second time.
    Run(0.2f);
    EXPECT_EQ(CurrentName(), "Spot");
    finger.Up();
    EXPECT_EQ(Counts(), "2 1 true") << "The release begins it again in its own frame";

    spot->SetEnabled(false);
    EXPECT_EQ(CurrentName(), "none");
    EXPECT_EQ(Counts(), "2 2 false");
    Run(0.5f);
    // Once the spot is off, half a second of standing still begins nothing more.
    EXPECT_EQ(Counts(), "2 2 false");
}

TEST_F(TargetInteractableTest, WhileThePlayerSteersItBeginsOnlyWhenTheStickIsLetGo)
{
    Finger finger(*this);
    finger.Down(StickHome());
    Steer(finger);
    BringSpotTo(Hero());
    // The spot is current all this time; the finger still on the stick is what holds the
    // interaction back.
    Run(0.3f);
    EXPECT_EQ(Counts(), "0 0 false");
    finger.Up();
    EXPECT_EQ(Counts(), "1 0 true");

    Finger(*this).Down(StickHome()).MoveTo(Push(0.0f, 0.1f), 3).Hold(0.5f).Up();
    EXPECT_NE(CurrentName(), "Spot");
    // Steering has already ended the interaction, so leaving the spot afterwards adds no second
    // end.
    EXPECT_EQ(Counts(), "1 1 false") << "Walking away ends it once, when the player steers";
}

TEST_F(TargetInteractableTest, OnlyThePlayersCharacterInteractsWithATarget)
{
    // This character has neither a PlayerInfo nor a PlayerInput. The spot still becomes its
    // current interactable, but no interaction begins, and so none ends when the spot moves away.
    GameCharacter& other = Build<GameCharacter>(R"({"name": "Other", "layer": "CharacterPhysic.Default",
        "position": [45, 0, 0],
        "components": {"CharacterController": {}, "CharacterControllerNavigator": {}, "GameCharacter": {}},
        "children": {"Model": {"extends": "yard/look.json"}}})");
    Step();
    BringSpotTo(other);
    Run(0.3f);
    EXPECT_EQ(Counts(), "0 0 false");
    spot->GetTransform().SetPosition({45.0f, 0.0f, 10.0f});
    Run(0.3f);
    EXPECT_EQ(other.CurrentInteractable(), nullptr);
    EXPECT_EQ(Counts(), "0 0 false");
}

TEST_F(TargetInteractableTest, APlayerWhoseMovementInputWasTakenAwayBeginsNoInteraction)
{
    BringSpotTo(Hero());
    Step();
    ASSERT_EQ(Counts(), "1 0 true");

    // As a summoning does to the copy of a player's character.
    Destroy(Input());
    Run(0.3f);
    EXPECT_EQ(Counts(), "1 0 true") << "Nothing is watched any more, and the interaction waits for its end";
    // Leaving the spot still ends the interaction, although no input is left to watch.
    spot->GetTransform().SetPosition(HeroPosition() + Vector3(0.0f, 0.0f, 10.0f));
    Run(0.3f);
    EXPECT_EQ(Counts(), "1 1 false");

    // The spot becomes current again, but without an input nothing can begin it, so the counts
    // stay as they were.
    BringSpotTo(Hero());
    Run(0.3f);
    EXPECT_EQ(Counts(), "1 1 false");
}

TEST_F(TargetInteractableTest, AnNPCWritesOneLineWhenAnInteractionBeginsAndOneWhenItEnds)
{
    const auto& elder = Part<NPCInteractable>("Elder");
    const auto lines = [this] {
        return fmt::format("{} {}", CountLogged("begin interact with NPC"), CountLogged("end interact with NPC"));
    };
    // The NPC comes to the hero as well: 1.5 units away it is near enough to interact, and at 6 it
    // is not.
    elder.GetTransform().SetPosition(HeroPosition() + Vector3(1.5f, 0.0f, 0.0f));
    Run(0.3f);
    EXPECT_EQ(CurrentName(), "Elder");
    EXPECT_EQ(lines(), "1 0");
    elder.GetTransform().SetPosition(HeroPosition() + Vector3(6.0f, 0.0f, 0.0f));
    Run(0.3f);
    EXPECT_EQ(CurrentName(), "none");
    // The counts cover the whole test, so "1 1" also shows that the begin line was not written
    // again.
    EXPECT_EQ(lines(), "1 1");
}

}  // namespace
}  // namespace game
