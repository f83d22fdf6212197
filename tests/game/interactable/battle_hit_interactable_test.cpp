/*
 * Tests the two sides of a battle-hit interactable, here a Crate. On one side the hero stands
 * within the crate's reach, his action range is switched on, and his first action repeats for as
 * long as a counted target stands in that range. On the other, damage volumes entering the crate's
 * body are passed to it as hits until it falls. The fixture's scripted actions change step when
 * the test says so, and `starts` records each start as a letter. Contacts come from the physics
 * steps, so a test settles after moving something and before it checks.
 */
#include "game/interactable/battle_hit_interactable.h"

#include "battle/battle_actor_stats.h"
#include "battle/hits/character_area_hit.h"
#include "game/characters/action_range.h"
#include "game/characters/game_character.h"
#include "support/battle/battle_test.h"
#include "support/battle/scripted_action.h"
#include "support/game/interactables.h"

namespace game {
namespace {

using namespace engine;
using battle::ActionStep;
using battle::BattleActor;
using support::Crate;
using support::ScriptedAction;
using testing::ElementsAre;

constexpr Vector3 Away{0.0f, 0.0f, 40.0f};

/// A base-builder character at the origin, whose action range of radius 1.5 is switched off, and whose first action is
/// in the test's hands. Crates stand in front of it, their bodies one unit ahead.
class BattleHitTest : public support::BattleTest {
protected:
    BattleHitTest() : BattleTest(support::RegisterGameWithInteractables)
    {
        // Leaving None is what marks a start, so later steps of the same action add no letter.
        hero.ActionStepChanged.Add(hero, [this](BattleActor&, battle::BattleAction& action, ActionStep previous) {
            if (previous == ActionStep::None)
                starts += &action == &swing ? "s" : "o";
        });
        // The order matters: `swing` is added first and is therefore the first action, the one the
        // hero repeats.
        hero.Stats().AddAction(swing);
        hero.Stats().AddAction(other);
        Settle();
    }

    /// A crate whose reach holds the hero, with its body at `body` from it. `reach` 0 leaves the hero out of it.
    Crate& MakeCrate(Vector3 position, Vector3 body = {0.0f, 0.0f, 0.0f}, float reach = 2.0f, int strength = 3,
                     std::string_view bodyComponents = R"("BoxCollider": {}, "ActionRangeTarget": {})")
    {
        // Two colliders do separate jobs: Reach decides whether the hero interacts with the crate,
        // Body is what his range and the damage volumes touch. Braces are doubled because the text
        // is a format string; `bodyComponents` is inserted as a value and keeps single ones.
        return Build<Crate>(fmt::format(
            R"({{"name": "Crate", "position": [{}, {}, {}],
                "components": {{"Crate": {{"_trigger": "./Reach", "_actionRangeCollider": "./Body", "_actionRangeTarget": "./Body", "_strength": {}}}}},
                "children": {{
                    "Reach": {{"components": {{"SphereCollider": {{"_isTrigger": true, "_radius": {}}}}}}},
                    "Body": {{"layer": "CharacterHitEffectTrigger", "position": [{}, 0.5, {}], "components": {{{}}}}}}}}})",
            position.x, position.y, position.z, strength, reach, body.x, body.z, bodyComponents));
    }

    /// Finishes the action under way as a real one does, through its recovery.
    void EndAction(ScriptedAction& action)
    {
        // Neither step starts from None while the action is under way, so a letter that appears
        // during this call belongs to a new start.
        action.SetStep(ActionStep::Recovering);
        action.SetStep(ActionStep::None);
    }

    /// Moves a crate's body alone, and leaves its reach where it is.
    static void MoveBody(const Crate& crate, Vector3 position)
    {
        // The 0.5 repeats the height MakeCrate gives the body, so callers pass a point on the
        // ground.
        crate.GetTransform().Find("Body")->SetPosition(position + Vector3(0.0f, 0.5f, 0.0f));
    }

    /// Long enough for contacts to be reported.
    void Settle() { Step(4); }

    // Members are initialised in this order before the constructor body runs: the ground lies
    // there before the hero, and `hero` must exist before `character` is taken from it.
    SceneObject& ground = Build(R"({"name": "Ground", "layer": "Terrain.Ground",
        "components": {"BoxCollider": {"_center": [0, -0.5, 0], "_size": [100, 1, 100]}}})");
    BattleActor& hero = SpawnActor(Ally, Vectors::Zero,
                                   {.Components = R"("GameCharacter": {"_actionRange": "./Range"})",
                                    .Children = R"(
            "Model": {"extends": "models/characters/minion.glb", "components": {
                "Animator": {"_controller": "animations/character.json"},
                "CharacterAnimation": {"_characterAnimationInfo": "animations/character_info.json"}}},
            "Range": {"active": false, "components": {"SphereCollider": {"_isTrigger": true, "_radius": 1.5}, "ActionRange": {}}})",
                                    .Body = R"("CharacterController": {}, "CharacterControllerNavigator": {})"});
    GameCharacter& character = hero.RequireComponent<GameCharacter>();
    ScriptedAction& swing = Make<ScriptedAction>("Swing");
    ScriptedAction& other = Make<ScriptedAction>("Other");
    std::string starts;  // "s" for each start of the first action, "o" for any other
};

TEST_F(BattleHitTest, TheFirstActionRepeatsWhileAnyBattleHitTargetStandsInTheRange)
{
    Crate& crate = MakeCrate({0, 0, 1});
    Settle();
    ASSERT_EQ(character.CurrentInteractable(), &crate);
    // The range was built inactive; becoming the current interactable is what switched it on.
    EXPECT_TRUE(character.GetActionRange()->GetObject().IsActiveSelf());
    EXPECT_EQ(starts, "s");

    // Another interactable's target counts like the crate's own, and starts nothing while one stands there.
    Crate& beyond = MakeCrate({0, 0, 10}, {0, 0, -9}, 0.5f);
    Settle();
    // The second crate stands at z = 10 with a reach of 0.5, too far to become current, but its
    // body is shifted by -9 to z = 1 and so lies in the range.
    EXPECT_EQ(character.CurrentInteractable(), &crate);
    EXPECT_EQ(starts, "s");
    EndAction(swing);
    // The next start comes within EndAction itself, with no step in between.
    EXPECT_EQ(starts, "ss");

    // The reach stays behind, so this crate remains the current interactable while its body is
    // gone.
    MoveBody(crate, Away);
    Settle();
    EndAction(swing);
    EXPECT_EQ(starts, "sss") << "The other crate's body is still in the range";

    MoveBody(beyond, Away);
    Settle();
    EndAction(swing);
    EXPECT_EQ(starts, "sss");
    EXPECT_EQ(swing.Step(), ActionStep::None);
}

TEST_F(BattleHitTest, OnlyCountedTargetsMatterAndAnExitThatWasNeverCountedIsIgnored)
{
    // This target has no interactable above it. It stands one unit behind the hero for the whole
    // test, inside the radius of 1.5.
    Build(R"({"name": "Post", "layer": "CharacterHitEffectTrigger", "position": [0, 0.5, -1],
              "components": {"BoxCollider": {}, "ActionRangeTarget": {}}})");
    Crate& crate = MakeCrate(
        {0, 0, 1}, {0, 0, 0}, 2.0f, 3,
        R"("BoxCollider": {"_size": [0.2, 0.2, 0.2]}, "BoxCollider#2": {"_center": [0, 0, 1], "_size": [0.2, 0.2, 2.2]},
                                "ActionRangeTarget": {})");
    Settle();
    EXPECT_EQ(starts, "s") << "A target under no battle-hit interactable starts nothing";
    Crate& beyond = MakeCrate({0, 0, 10}, {-1, 0, -9}, 0.5f);
    Settle();

    // The crate's small box leaves first, which ends its entry; its long box leaving then is an exit without one.
    MoveBody(crate, {0, 0, 2.1f});
    Settle();
    MoveBody(crate, Away);
    Settle();
    EndAction(swing);
    EXPECT_EQ(starts, "ss") << "The other crate still stands in the range";

    MoveBody(beyond, Away);
    Settle();
    EndAction(swing);
    // The post is still in the range here, and it does not keep the attack going.
    EXPECT_EQ(starts, "ss");
}

TEST_F(BattleHitTest, EndingTheInteractionSwitchesTheRangeOffAndStopsTheAttack)
{
    Crate& crate = MakeCrate({0, 0, 1});
    Settle();
    ASSERT_EQ(starts, "s");

    // The spot's radius of 3 covers the hero at the origin, so it can take the crate's place as
    // the current interactable.
    SceneObject& spot = Build(R"({"name": "Spot", "components": {
        "SphereCollider": {"_isTrigger": true, "_radius": 3}, "Spot": {"_trigger": "."}}})");
    Settle();
    ASSERT_NE(character.CurrentInteractable(), &crate);
    EXPECT_FALSE(character.GetActionRange()->GetObject().IsActiveSelf());
    EXPECT_THAT(character.GetActionRange()->Targets(), testing::IsEmpty());
    // The crate's body has not moved; with the range off and its targets cleared, the end of the
    // swing starts no other.
    EndAction(swing);
    EXPECT_EQ(starts, "s");

    // With the spot gone the crate becomes current again. The swing has already ended, so the new
    // start comes from the body entering the range and not from an action's end.
    spot.SetActive(false);
    Settle();
    EXPECT_EQ(character.CurrentInteractable(), &crate);
    EXPECT_EQ(starts, "ss") << "The crate's body enters the range again";

    // No Settle follows on purpose: the range has to lose the crate in this call, before any
    // contact is reported.
    crate.SetHittable(false);
    EXPECT_FALSE(crate.IsHittable());
    EndAction(swing);
    EXPECT_EQ(starts, "ss") << "An unhittable crate leaves the range at once";
}

TEST_F(BattleHitTest, AnActionThatEndsOnItsCooldownWaitsForAnotherActionToEnd)
{
    // The end of the swing is the moment for a repeat, and the cooldown blocks it then. The 3
    // seconds outlast the cooldown of 2, yet nothing starts, because time running out does not
    // trigger another try.
    swing.Cooldown = 2.0f;
    MakeCrate({0, 0, 1});
    Settle();
    swing.SetStep(ActionStep::Executing);
    EndAction(swing);
    Run(3.0f);
    EXPECT_EQ(starts, "s");

    hero.ExecuteAction(other);
    // The end of the other action is the next try, and by now the swing is ready: "s", "o", "s".
    EndAction(other);

    EXPECT_EQ(starts, "sos");
}

TEST_F(BattleHitTest, EachDamageVolumeThatEntersGivesOneHitWhateverItsTeamUntilTheCrateFalls)
{
    // The crate stands about 4.2 units from the hero with a reach of 0.5, so he does not interact
    // with it and the hits come from the volumes alone. A strength of 4 means the fourth hit fells
    // it.
    Crate& crate = MakeCrate({3, 0, 3}, {0, 0, 0}, 0.5f, 4);
    BattleActor& enemy = SpawnActor(Enemy, {-3, 0, -3});
    const Vector3 aside{-3.0f, 0.0f, 3.0f};
    const Vector3 body{3.0f, 0.5f, 3.0f};
    // The CharacterAreaHit sits on the root beside one sphere; the child Blade, one unit behind,
    // has a collider and nothing else. The volume waits at `aside`, 6 units from the crate's body.
    const auto makeVolume = [&](std::string_view name, BattleActor* source) -> SceneObject& {
        SceneObject& volume = Build(fmt::format(R"({{"name": "{}", "layer": "HitEffectPhysic", "position": [{}, {}, {}],
            "components": {{"SphereCollider": {{"_isTrigger": true, "_radius": 0.3}}, "CharacterAreaHit": {{}}}},
            "children": {{"Blade": {{"layer": "HitEffectPhysic", "position": [0, 0, -1],
                "components": {{"SphereCollider": {{"_isTrigger": true, "_radius": 0.3}}}}}}}}}})",
                                                name, aside.x, aside.y, aside.z));
        volume.RequireComponent<battle::CharacterAreaHit>().SetSource(source);
        return volume;
    };
    SceneObject& stray = makeVolume("Stray", nullptr);
    SceneObject& ally = makeVolume("Ally", &hero);
    SceneObject& foe = makeVolume("Foe", &enemy);
    // Going in, settling, and coming back out makes every call a fresh entry.
    const auto swingThrough = [&](SceneObject& volume, Vector3 place) {
        volume.GetTransform().SetPosition(place);
        Settle();
        volume.GetTransform().SetPosition(aside);
        Settle();
    };

    for (SceneObject* volume : {&stray, &ally, &foe})
        swingThrough(*volume, body);
    // The source is handed on as it is: none, an ally and an enemy each give one hit.
    EXPECT_THAT(crate.Hits, ElementsAre(nullptr, Ref(hero), Ref(enemy)));
    // One unit further along z the Blade is at the centre of the body, while the root's sphere of
    // radius 0.3 is a whole unit away from it.
    swingThrough(ally, body + Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(crate.HitCount(), 3) << "A volume on a parent of the entering collider does not count";

    swingThrough(ally, body);
    EXPECT_TRUE(crate.HasFallen());
    EXPECT_FALSE(crate.IsHittable());
    swingThrough(foe, body);
    EXPECT_EQ(crate.HitCount(), 4) << "No hit reaches a crate that cannot be hit";
}

TEST_F(BattleHitTest, ACopyOfALiveCrateHandsItsHitsToItselfOnce)
{
    Crate& crate = MakeCrate({3, 0, 3}, {0, 0, 0}, 0.5f);
    Crate& copy = Instantiate(crate);
    for (const Crate* each : {&crate, &copy}) {
        const auto triggers =
            each->GetTransform().Find("Body")->GetObject().GetComponents<BattleHitInteractable::HitTrigger>();
        // The copy is made from a crate that is already live. It must neither gain a second
        // HitTrigger nor keep one that names the original.
        ASSERT_EQ(triggers.size(), 1u);
        EXPECT_EQ(triggers.front()->MainScript(), each);
    }
}

}  // namespace
}  // namespace game
