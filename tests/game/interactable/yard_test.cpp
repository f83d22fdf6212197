#include "battle/actions/battle_action.h"
#include "battle/battle_actor.h"
#include "engine/rendering/material.h"
#include "engine/rendering/renderer.h"
#include "game/characters/action_range.h"
#include "game/interactable/npc_interactable.h"
#include "game/ui/ui_interactable_target.h"
#include "support/pictures.h"
#include "yard.h"

namespace game {
namespace {

using namespace engine;
using support::Crate;
using support::Near;
using support::Spot;

/// The whole yard, played by touch. The marker follows the character's current interactable, and shows the attack
/// while the character's range holds a target, as a game built on the layer would have it.
class YardPlayTest : public YardTest {
protected:
    static constexpr Color AttackColor{1.0f, 0.231f, 0.188f, 1.0f};

    YardPlayTest()
    {
        BootYard();
        battle::BattleActor& actor = Hero().RequireComponent<battle::BattleActor>();
        actor.ActionStepChanged.Add(actor,
                                    [this](battle::BattleActor&, battle::BattleAction&, battle::ActionStep previous) {
                                        swings += previous == battle::ActionStep::None ? 1 : 0;
                                    });
        _marker = Part<UIInteractableTarget>("Marker");
    }

    void OnFrameEnded() override
    {
        if (!_marker)
            return;
        Interactable* current = Hero().CurrentInteractable();
        UIInteractableTarget& marker = Marker();
        marker.SetTarget(current);
        if (marker.Target())
            marker.SetAttacking(dynamic_cast<BattleHitInteractable*>(current) &&
                                !Hero().GetActionRange()->Targets().empty());
    }

    UIInteractableTarget& Marker() const { return *_marker; }
    Color MarkerColor() const { return Marker().RequireComponent<Renderer>().OwnMaterial().MainColor(); }
    bool MarksOver(const Interactable& interactable) const
    {
        return Marker().GetObject().IsActiveSelf() &&
               Near(Marker().GetTransform().Position(), interactable.TargetPosition(), 0.05f);
    }
    static float Yaw() { return Hero().GetTransform().EulerAngles().y; }

    int swings = 0;

private:
    Ref<UIInteractableTarget> _marker;
};

TEST_F(YardPlayTest, TheJoystickWalksPushesPicksAndAttacksACrateUntilItFalls)
{
    support::Finger finger(*this);
    const SceneObject& buddy = Part("Buddy");
    const Vector3 buddyStart = buddy.GetTransform().Position();
    const auto& elder = Part<NPCInteractable>("Elder");
    auto& crate = Part<Crate>("Crate");
    auto& spot = Part<Spot>("Spot");

    // Up on the screen is up the yard; the other character is pushed out of the way.
    finger.Down(StickHome()).MoveTo(Push(0.0f, 0.1f), 5);
    Run(0.3f);
    EXPECT_FALSE(Marker().GetObject().IsActiveSelf());
    const Vector3 midWalk = HeroPosition();
    EXPECT_GT(midWalk.z, HeroStart.z + 1.0f);
    EXPECT_NEAR(midWalk.x, HeroStart.x, 0.2f);
    ASSERT_TRUE(RunUntil([] { return HeroPosition().z > 6.4f; }, 2.0f));
    const Vector3 pushed = buddy.GetTransform().Position();
    EXPECT_GT(pushed.x, buddyStart.x + 0.1f) << "Pushed aside";
    EXPECT_GT(HeroPosition().z, pushed.z + 3.0f) << "and left behind";
    EXPECT_EQ(CurrentName(), "Elder") << "The nearer of the two beside it";

    // Between the NPC and the crate, the character takes the one it turns to, without walking.
    finger.MoveTo(Push(0.016f, 0.0f), 2);
    Run(0.5f);
    const Vector3 turningPlace = HeroPosition();
    EXPECT_EQ(CurrentName(), "Crate");
    EXPECT_NEAR(Yaw(), 90.0f, 5.0f);
    finger.MoveTo(Push(-0.016f, 0.0f), 2);
    Run(1.2f);
    EXPECT_EQ(CurrentName(), "Elder");
    EXPECT_TRUE(Near(HeroPosition(), turningPlace, 0.05f));
    EXPECT_EQ(CountLogged("begin interact with NPC"), 2);
    EXPECT_EQ(CountLogged("end interact with NPC"), 1);
    Run(2.0f);
    EXPECT_TRUE(MarksOver(elder));
    EXPECT_EQ(swings, 0);

    // Walking to the crate: the swings go on while it stands in the range, and stop when it falls.
    finger.MoveTo(Push(0.1f, 0.0f), 2);
    Run(0.5f);
    finger.Up();
    EXPECT_GT(HeroPosition().x, turningPlace.x + 1.0f) << "Right on the screen is right in the yard";
    EXPECT_EQ(CurrentName(), "Crate");
    EXPECT_EQ(CountLogged("end interact with NPC"), 2);
    EXPECT_TRUE(Near(MarkerColor(), AttackColor, 0.01f));
    ASSERT_TRUE(RunUntil([&] { return crate.HasFallen(); }, 5.0f));
    EXPECT_EQ(crate.HitCount(), 3);
    EXPECT_THAT(crate.Hits, testing::Each(Ref(Hero().RequireComponent<battle::BattleActor>())));
    EXPECT_EQ(swings, 3) << "A hit for each swing";
    Run(2.0f);
    EXPECT_EQ(swings, 3) << "None starts once the crate cannot be hit";
    EXPECT_TRUE(Near(MarkerColor(), Colors::White, 0.01f));
    EXPECT_TRUE(MarksOver(crate));

    // The spot goes before the others, and the interaction there begins as the stick is let go.
    finger.Down(StickHome()).MoveTo(Push(-0.03f, 0.1f), 5);
    ASSERT_TRUE(RunUntil([] { return CurrentName() == "Spot"; }, 2.0f));
    EXPECT_EQ(spot.Begins, 0);
    finger.Up();
    EXPECT_EQ(spot.Begins, 1);
    EXPECT_TRUE(spot.IsPlayerInteracting());
}

TEST_F(YardPlayTest, APictureInMidWalkShowsTheCharacterOnTheGrass)
{
    support::Pictures pictures{{360, 640}};
    Step();
    support::Finger(*this).Down(StickHome()).MoveTo(Push(0.0f, 0.1f), 5).Hold(0.2f);
    const support::Pictures::Picture picture = pictures.Take();
    const Color ground = picture.ColorAt(HeroPosition() + Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_GT(ground.g, ground.r + 0.05f) << "Grass beside the character";
    EXPECT_FALSE(Near(picture.ColorAt(HeroPosition() + Vector3(0.0f, 0.6f, 0.0f)), ground, 0.1f))
        << "The character is drawn where it walks";
}

}  // namespace
}  // namespace game
