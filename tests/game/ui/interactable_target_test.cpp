/*
 * Puts a marker over NPCs and checks how it follows them, when it hides and which colour it takes.
 * The fixture boots the game and builds one marker, MakeNPC supplies targets, and Walk moves a
 * target frame by frame and returns how far the marker trails. The lag tells the ways of following
 * apart: a jump to the first target, a steady trail behind it, and after a change of target a
 * glide that closes up. State carries over between SetTarget calls, so their order matters.
 */
#include "game/ui/ui_interactable_target.h"

#include "battle/battle_actor.h"
#include "engine/rendering/material.h"
#include "engine/rendering/renderer.h"
#include "game/interactable/npc_interactable.h"
#include "support/game/game_test.h"

namespace game {
namespace {

using namespace engine;
using support::Near;

/// A marker over NPCs far from the wave game's map, each marked one unit above its place.
class InteractableTargetTest : public support::GameTest {
protected:
    // The same colour as the material's #3399ff: 0x33 / 255 = 0.2 and 0x99 / 255 = 0.6.
    static constexpr Color Rest{0.2f, 0.6f, 1.0f, 1.0f};
    // The marker's #ff331a, rounded: 0x1a / 255 is 0.102, so colours are compared with a tolerance
    // of 0.01.
    static constexpr Color Attack{1.0f, 0.2f, 0.1f, 1.0f};
    static constexpr float Speed = 3.0f;  // units a second, of a walking target

    InteractableTargetTest()
    {
        WriteAsset("marker.json",
                   R"({"type": "Material", "extends": "materials/unlit.json", "_properties": {"_Color": "#3399ff"}})");
        Boot();
        marker = Build<UIInteractableTarget>(R"({"components": {
            "MeshRenderer": {"_mesh": "models/cubes/cube.glb#Body", "_materials": ["marker.json"]},
            "UIInteractableTarget": {"_renderer": ".", "_attackColor": "#ff331a"}}})");
    }

    /// With `actor`, the NPC is also a battle actor, which is alive from the next frame.
    NPCInteractable& MakeNPC(Vector3 position, bool actor = false)
    {
        // The text begins with a comma because it is spliced in behind the capsule's entry. Left
        // empty, the JSON is still valid.
        const std::string_view actorComponents =
            actor ? R"(, "BattleActorStats": {"Team": "Ally"}, "BattleActor": {})" : "";
        return Build<NPCInteractable>(fmt::format(
            R"({{"layer": "CharacterPhysic.Default", "position": [{}, {}, {}], "components": {{
                "CapsuleCollider": {{"_center": [0, 1, 0], "_height": 2, "_radius": 0.3}}{},
                "SphereCollider": {{"_isTrigger": true}}, "NPCInteractable": {{"_trigger": ".:SphereCollider"}}}}}})",
            position.x, position.y, position.z, actorComponents));
    }

    float Lag(const Interactable& target) const
    {
        return Distance(marker->GetTransform().Position(), target.TargetPosition());
    }
    /// Walks the target along x for `seconds`, and returns the marker's lag behind it at the end.
    float Walk(const Interactable& target, float seconds)
    {
        // The small margin keeps rounding in the summed time from adding a frame. The target moves
        // before each Step, so the marker already sees the new place in that frame.
        for (float time = 0.0f; time < seconds - 0.001f; time += FrameTime) {
            target.GetTransform().SetPosition(target.GetTransform().Position() + Vector3(Speed * FrameTime, 0, 0));
            Step();
        }
        return Lag(target);
    }
    bool Shows() const { return marker->GetObject().IsActiveSelf(); }

    Ref<UIInteractableTarget> marker;
};

TEST_F(InteractableTargetTest, TheFirstTargetIsReachedAtOnceAndThenFollowedWithALag)
{
    NPCInteractable& npc = MakeNPC({50, 0, 0});
    marker->SetTarget(&npc);
    EXPECT_TRUE(Shows());
    // No frame has run since SetTarget, so the marker was placed by the call itself.
    EXPECT_EQ(marker->GetTransform().Position(), Vector3(50, 1, 0));
    EXPECT_EQ(marker->GetTransform().Parent(), &UI().WorldSpaceTransform());

    const float lag = Walk(npc, 1.0f);
    // At a steady walk the marker is where the target was GlideTime seconds ago.
    EXPECT_NEAR(lag, Speed * UIInteractableTarget::GlideTime, 0.03f);
    marker->SetTarget(&npc);
    EXPECT_NEAR(Walk(npc, 2.5f), lag, 0.01f) << "Neither a second write nor time tightens the follow";

    marker->SetTarget(nullptr);
    EXPECT_FALSE(Shows());
    // The target moves while the marker is hidden, so a glide from the old place would show in the
    // check below.
    npc.GetTransform().SetPosition({60, 0, 0});
    marker->SetTarget(&npc);
    EXPECT_EQ(marker->GetTransform().Position(), Vector3(60, 1, 0)) << "After none, again at once";
}

TEST_F(InteractableTargetTest, AfterAChangeOfTargetTheMarkerGlidesThenTightensUntilItStandsOnTheTarget)
{
    NPCInteractable& first = MakeNPC({50, 0, 0});
    NPCInteractable& second = MakeNPC({55, 0, 0});
    marker->SetTarget(&first);
    Walk(first, 1.0f);
    marker->SetTarget(&second);

    // The walks add up to 0.9 s, 1.5 s and 2.1 s since the change: first the full lag, then a
    // smaller one that is not yet zero, and at last none.
    const float glide = Walk(second, 0.9f);
    EXPECT_NEAR(glide, Speed * UIInteractableTarget::GlideTime, 0.03f);
    const float tightening = Walk(second, 0.6f);
    EXPECT_GT(tightening, 0.01f);
    EXPECT_LT(tightening, glide * 0.8f);
    EXPECT_LT(Walk(second, 0.6f), 1e-3f) << "From 2 s on it lands on the target in every frame";
}

TEST_F(InteractableTargetTest, AMarkedActorThatDiesOrATargetThatIsDestroyedHidesTheMarker)
{
    NPCInteractable& guard = MakeNPC({50, 0, 0}, true);
    auto& actor = guard.RequireComponent<battle::BattleActor>();
    marker->SetTarget(&guard);
    EXPECT_EQ(marker->Target(), nullptr) << "Refused while the actor is still spawning";
    // One frame brings the actor to life, and from then on it is accepted.
    Step();
    marker->SetTarget(&guard);
    EXPECT_TRUE(Shows());
    EXPECT_EQ(marker->TargetActor(), &actor);

    actor.SetHP(0);
    Step();
    EXPECT_FALSE(Shows());
    EXPECT_EQ(marker->Target(), nullptr);
    // The actor stays known after the marker has let go of its target. It is cleared below, when
    // an NPC that is no battle actor becomes the target.
    EXPECT_EQ(marker->TargetActor(), &actor);
    marker->SetTarget(&guard);
    EXPECT_EQ(marker->Target(), nullptr) << "A dead actor is refused";

    NPCInteractable& npc = MakeNPC({52, 0, 0});
    marker->SetTarget(&npc);
    EXPECT_EQ(marker->TargetActor(), nullptr);
    DestroyNow(npc.GetObject());
    // The marker notices the loss in its next frame, without a call to SetTarget.
    Step();
    EXPECT_FALSE(Shows());
}

TEST_F(InteractableTargetTest, TheAttackColourIsTheMarkersOwnAndTheRestColourIsTheSharedMaterials)
{
    // A second object with the same material file, to show whether the attack colour leaks into
    // the shared material.
    Renderer& other = Build<Renderer>(
        R"({"components": {"MeshRenderer": {"_mesh": "models/cubes/cube.glb#Body", "_materials": ["marker.json"]}}})");
    marker->SetTarget(&MakeNPC({50, 0, 0}));
    const auto colourOf = [](Renderer& renderer) { return renderer.OwnMaterial().MainColor(); };
    auto& renderer = marker->RequireComponent<Renderer>();

    marker->SetAttacking(true);
    EXPECT_TRUE(Near(colourOf(renderer), Attack, 0.01f));
    EXPECT_TRUE(Near(Ref(other.SharedMaterial())->MainColor(), Rest, 0.01f));
    marker->SetAttacking(false);
    // Ending the attack must bring the rest colour back on the marker's own material, which held
    // the attack colour until now.
    EXPECT_TRUE(Near(colourOf(renderer), Rest, 0.01f));
}

}  // namespace
}  // namespace game
