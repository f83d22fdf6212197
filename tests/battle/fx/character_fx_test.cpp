/*
 * Spawns characters from JSON and checks how their looks follow the battle: altitude, sleep,
 * material colours, flashes, visibility, barrier, and the effects for blocking, fatigue, casting
 * and death. The fixture writes the assets and battle resources first, and its static helpers then
 * read the state of single child objects by path. Characters and effects come from the pool, so
 * several tests take an actor away and spawn it again to see that nothing of its first life
 * remains.
 */
#include "battle/fx/character_fx.h"

#include "battle/battle_resources.h"
#include "battle/effects/effect_info.h"
#include "battle/fx/hit_fx.h"
#include "battle/fx/material_override_fx.h"
#include "battle/fx/particle_system_emitter.h"
#include "battle/fx/poolable_particle_fx.h"
#include "battle/hits/hit_info.h"
#include "battle/hits/hit_result.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/rendering/material.h"
#include "engine/rendering/renderer.h"
#include "library/fx/shader_hash.h"
#include "library/navigation/navigator.h"
#include "library/pooling/pool.h"
#include "stage.h"
#include "support/battle/battle_test.h"
#include "support/library/nav_map.h"

namespace battle {
namespace {

using namespace engine;
using namespace library;
using support::Near;

// The same numbers as `_RimColor` in skin.json below; the two must change together.
constexpr Color BaseRim{0.1f, 0.2f, 0.3f, 0.4f};

class CharacterFXTest : public support::BattleTest {
protected:
    CharacterFXTest()
    {
        // The characters have a navigator, so the map is built before one is spawned.
        support::NavMap().Build();
        WriteAsset("skin.json", R"({"type": "Material", "_shader": "shaders/toon.glsl",
                                    "_properties": {"_RimColor": [0.1, 0.2, 0.3, 0.4]}})");
        WriteAsset("states.json", R"({"type": "AnimatorController", "_layers": [{"States": [{"Name": "Rest"}]}],
            "_parameters": {"Die": "Trigger", "Hit": "Trigger", "Visible": false, "Activated": false}})");
        WriteAsset("puff.json", support::PuffData);
        WriteAsset("barrier.json", R"({"name": "Barrier", "components": {"PoolItem": {}}, "children": {
            "Shell": {"components": {"Animator": {"_controller": "states.json"}}},
            "Mark": {"components": {"Animator": {"_controller": "states.json"}}}}})");
        WriteAsset("block.json", R"({"components": {"HitFX": {}, "ParticleSystem": {"_duration": 0.2}}})");
        WriteAsset("sweat.json", R"({"components": {"HitFX": {}, "ParticleSystem": {"_isLooping": true}}})");
        for (const char* path : {"cast_ally.json", "cast_enemy.json"})
            WriteAsset(path,
                       R"({"components": {"ParticleSystemEmitter": {}, "ParticleSystem": {"_isLooping": true}}})");
        // Each flash curve has the same value at both of its keys, so the strength does not depend
        // on the moment of the check: 0.25 for soft, 0.5 for fast and 1 for heavy.
        SetResources(R"("_softFlash": [[0, 0.25], [0.2, 0.25]], "_fastFlash": [[0, 0.5], [0.2, 0.5]],
            "_heavyFlash": [[0, 1], [0.2, 1]], "_barrierFieldPrefab": "barrier.json", "_block": "block.json",
            "_fatigue": "sweat.json", "_castAlly": "cast_ally.json", "_castEnemy": "cast_enemy.json")");
    }

    /// The body has two toon meshes that share a material, an unlit one, and one on the layer of effects.
    BattleActor& SpawnCharacter(BattleActorTeam team, std::string_view stats = {}, std::string_view eyeComponents = {})
    {
        // `eyeComponents` is put directly before the MeshRenderer in the same JSON object, so a
        // non-empty text has to end with a comma.
        const std::string body = fmt::format(R"("Model": {{"position": [0, 0.2, 0],
            "components": {{"Animator": {{"_controller": "states.json"}}, "CharacterAnimation": {{}},
                "CharacterFX": {{"_height": 2, "_fxRadius": 0.5,
                    "_altitudeFlight": 2, "_deathFXEnemy": "puff.json", "_headTransform": "./Hat"}}}},
            "children": {{
                "Body": {{"components": {{"MeshRenderer": {{"_materials": ["skin.json"]}}}}}},
                "Hat": {{"position": [0, 1.5, 0.5], "components": {{"MeshRenderer": {{"_materials": ["skin.json"]}}}}}},
                "Eyes": {{"components": {{{}"MeshRenderer": {{"_mesh": "models/cubes/cube.glb#Body",
                                                           "_materials": ["materials/unlit.json"]}}}}}},
                "Glow": {{"layer": "TransparentFX", "components": {{"MeshRenderer": {{"_materials": ["skin.json"]}}}}}}
            }}}})",
                                             eyeComponents);
        return SpawnActor(team, {},
                          {stats, {}, body, R"("CharacterController": {}, "CharacterControllerNavigator": {})"});
    }

    // Spawns from the actor's original and expects the very same object back. The actor must have
    // been unspawned before, or the pool would have to hand out another one.
    void Respawn(BattleActor& actor) { ASSERT_EQ(&SpawnActor(static_cast<BattleActor&>(*actor.Original())), &actor); }

    // The path must exist, as the result of Find is used at once. A test that expects a child to
    // be absent calls Find itself and compares with null.
    template <class T = Renderer>
    static T& Part(const BattleActor& actor, std::string_view path)
    {
        return actor.GetTransform().Find(path)->GetObject().RequireComponent<T>();
    }

    static CharacterFX& FX(const BattleActor& actor) { return Part<CharacterFX>(actor, "Model"); }
    static float BodyHeight(const BattleActor& actor) { return FX(actor).GetTransform().LocalPosition().y; }

    // The hat stands for the toon renderers of the body; the colour is the one written to the
    // renderer's own properties, not the one in the material.
    static Color Overlay(const BattleActor& actor)
    {
        return Part(actor, "Model/Hat").Properties().GetColor(ShaderHash::OverlayColor);
    }

    // Uses the renderer's own value if one is written and the material's otherwise, so a character
    // without any override reports BaseRim.
    static Color Rim(const BattleActor& actor)
    {
        const Renderer& hat = Part(actor, "Model/Hat");
        const bool isWritten = hat.Properties().Find(ShaderHash::RimColor);
        return (isWritten ? hat.Properties() : hat.SharedMaterial()->Properties()).GetColor(ShaderHash::RimColor);
    }

    // Each call makes a new object, so two overrides with equal values are still different ones to
    // the character.
    static std::shared_ptr<MaterialOverrideFX> MakeOverride(int priority, Color overlay)
    {
        return std::make_shared<MaterialOverrideFX>(MaterialOverrideFX{priority, true, overlay});
    }

    // CopiesOf also returns the free copies that wait in the pool, so those are dropped here.
    static std::vector<Ref<PoolItem>> Playing(const PoolItem& original)
    {
        auto copies = Pool::Instance().CopiesOf(original);
        std::erase_if(copies, [](const Ref<PoolItem>& copy) { return copy->IsUnspawned(); });
        return copies;
    }
};

TEST_F(CharacterFXTest, RisesIntoFlightWithItsAnchorsAndSinksWhenDead)
{
    BattleActor& actor = SpawnCharacter(Enemy);
    CharacterFX& fx = FX(actor);
    fx.SetModifierFlight(1);
    fx.SetModifierAltitude(0.3f);

    Step(1, 0.125f);
    // Half of the flight altitude of 2 is reached after 0.125 seconds, plus the modifier of 0.3:
    // 1.0 + 0.3 = 1.3.
    EXPECT_FLOAT_EQ(fx.ActualAltitude(), 1.3f);
    Run(0.5f);
    // The resting height of 0.2, the flight altitude of 2 and the modifier of 0.3 add up to 2.5.
    EXPECT_NEAR(BodyHeight(actor), 2.5f, 0.001f);
    EXPECT_FLOAT_EQ(fx.UIHeight(), 2.9f);
    EXPECT_TRUE(Near(fx.GetPosition(FXPosition::Top), actor.GetTransform().Position() + Vector3(0, 4.3f, 0)));
    EXPECT_TRUE(Near(fx.GetPosition(FXPosition::Head), actor.GetTransform().Position() + Vector3(0, 4.2f, 0.5f)));

    fx.ForceUpdateAltitude();
    // The forced update leaves just the modifier's 0.3, without flight or resting height; the next
    // step brings the full height back.
    EXPECT_EQ(BodyHeight(actor), 0.3f);
    Step();
    EXPECT_NEAR(BodyHeight(actor), 2.5f, 0.001f);

    actor.GetTransform().SetPosition({0, 10, 0});
    // GetHeight is measured in the world, not from the feet: the actor is now at 10 and its head
    // 4.2 above that.
    EXPECT_NEAR(fx.GetHeight(FXPosition::Head), 14.2f, 0.001f);
    // Without its head transform the character must still answer, with the height of its top.
    DestroyNow(Part(actor, "Model/Hat").GetObject());
    EXPECT_EQ(fx.GetHeight(FXPosition::Head), fx.GetHeight(FXPosition::Top));

    Damage(actor, 1000);
    Run(1.0f);
    // Death ends the flight and drops the modifier as well: only the resting height of 0.2 is
    // left.
    EXPECT_NEAR(BodyHeight(actor), 0.2f, 0.001f);
}

TEST_F(CharacterFXTest, SleepsWhileItsTriggerIsOutOfView)
{
    BattleActor& actor = SpawnCharacter(Enemy, {}, R"("VisibilityTrigger": {"_root": "..", "_targets": [null]},)");
    CharacterFX& fx = FX(actor);
    fx.SetModifierFlight(1);
    Run(0.5f);
    EXPECT_TRUE(fx.Sleep());
    // The flight modifier is set, but a sleeping character reports no altitude and its animator is
    // off.
    EXPECT_EQ(fx.ActualAltitude(), 0.0f);
    EXPECT_FALSE(Part<Animator>(actor, "Model").IsEnabled());

    const support::Stage stage(*this);
    EXPECT_FALSE(fx.Sleep());
    // The full altitude is there on waking, without the gradual rise that an awake character
    // shows.
    EXPECT_EQ(fx.ActualAltitude(), 2.0f);
    EXPECT_TRUE(Part<Animator>(actor, "Model").IsEnabled());
    EXPECT_EQ(actor.GetNavigator().SmoothRotationTime(), 0.1f);

    // Far enough to the side to leave the view. Sleep also sets the navigator's smooth rotation
    // time to 0.
    actor.GetTransform().SetPosition({100, 0, 0});
    Step();
    EXPECT_TRUE(fx.Sleep());
    EXPECT_EQ(actor.GetNavigator().SmoothRotationTime(), 0.0f);
}

TEST_F(CharacterFXTest, CopiesEachMaterialOnceAndColoursOnlyToonRenderers)
{
    BattleActor& actor = SpawnCharacter(Enemy);
    const Material* shared = &Assets::Load<Material>("skin.json");
    const Material* copy = Part(actor, "Model/Body").SharedMaterial();

    // The character colours a copy, so the asset stays untouched. Body and hat share one copy
    // because they share a material, and the mesh on the effect layer keeps the asset itself.
    EXPECT_NE(copy, shared);
    EXPECT_EQ(Part(actor, "Model/Hat").SharedMaterial(), copy);
    EXPECT_EQ(Part(actor, "Model/Glow").SharedMaterial(), shared);
    // A second character gets a copy of its own, so colouring one does not colour the other.
    EXPECT_NE(Part(SpawnCharacter(Enemy), "Model/Body").SharedMaterial(), copy);

    FX(actor).SetHighlighting(0.5f);
    Step();
    EXPECT_TRUE(Near(Overlay(actor), {1.0f, 0.9216f, 0.0157f, 0.525f}));
    // The unlit mesh and the one on the effect layer must not receive any properties.
    EXPECT_TRUE(Part(actor, "Model/Eyes").Properties().IsEmpty());
    EXPECT_TRUE(Part(actor, "Model/Glow").Properties().IsEmpty());
}

TEST_F(CharacterFXTest, TheLatestOverrideOfTheHighestPriorityShowsUnderTheFlash)
{
    BattleActor& actor = SpawnCharacter(Enemy);
    CharacterFX& fx = FX(actor);
    const auto first = MakeOverride(5, {0, 0, 1, 0.75f});
    const auto second = MakeOverride(5, {0, 1, 0, 0.25f});
    // Red is pushed last but has priority 3, so it loses to the two with 5; of those the later
    // one, `second`, shows.
    for (const auto& pushed : {first, second, MakeOverride(3, Colors::Red)})
        fx.AddMaterialOverride(pushed);

    // An equal override that was never added must remove nothing: removal goes by the object, not
    // by its values.
    fx.RemoveMaterialOverride(MakeOverride(5, second->Overlay));
    Step();
    EXPECT_TRUE(Near(Overlay(actor), second->Overlay));
    EXPECT_TRUE(Near(Rim(actor), Colors::Clear));

    fx.RemoveMaterialOverride(second);
    // The flash still shows after 0.5 seconds although the curve's last key is at 0.2, so the
    // duration given here governs. Its red joins the blue of the override below it.
    fx.Flash(BattleResources::Instance().FastFlash(), Colors::Red, 1.0f);
    Run(0.5f);
    EXPECT_TRUE(Near(Overlay(actor), {1, 0, 1, 1}));
    EXPECT_TRUE(Near(Rim(actor), {0.5f, 0, 0, 0}));

    fx.ClearFlash();
    Step();
    // Clearing the flash must leave the override in place.
    EXPECT_TRUE(Near(Overlay(actor), first->Overlay));
}

TEST_F(CharacterFXTest, AnswersEachKindOfHit)
{
    const support::Stage stage(*this);
    BattleActor& player = SpawnCharacter(Player);
    BattleActor& enemy = SpawnCharacter(Enemy);
    const HitResult plain{.Value = 1};
    const HitResult critical{.Value = 1, .IsCritical = true};

    // An empty Flash means that no colour is expected. The two heals mark the limit, with no flash
    // at 5 and one at 6, and a critical hit without a source stays unanswered.
    const struct {
        const char* Name;
        BattleActor& Target;
        HitResult Hit;
        BattleActor* Source;
        Color Flash;
        bool Shakes = false;
    } cases[] = {
        {"plain", enemy, plain, &player, {1, 1, 1, 0.5f}},
        {"on the player", player, plain, &enemy, {1, 0, 0, 0.5f}},
        {"critical on the player", player, critical, &enemy, {1, 0, 0, 1}},
        {"critical by the player", enemy, critical, &player, {1, 1, 1, 1}, true},
        {"no source", enemy, critical, nullptr, {}},
        {"no damage", enemy, {}, &player, {}},
        {"blocked", enemy, {.Value = 1, .Detail = HitResultDetail::Blocked}, &player, {}},
        {"small heal", enemy, {.Value = 5, .Element = HitElement::RegenHP}, nullptr, {}},
        {"heal", enemy, {.Value = 6, .Element = HitElement::RegenHP}, nullptr, {0, 1, 0, 0.25f}},
        {"barrier regeneration", enemy, {.Value = 50, .Element = HitElement::RegenBP}, nullptr, {}},
    };
    for (const auto& hit : cases) {
        SCOPED_TRACE(hit.Name);
        // The event is raised by hand, so the character answers exactly the listed result and
        // loses no HP. That lets one pair of actors serve all cases.
        hit.Target.PostHit.Raise(hit.Target, hit.Hit, Vectors::Zero, hit.Source);
        EXPECT_EQ(stage.Shakes(), hit.Shakes);
        EXPECT_TRUE(Near(Overlay(hit.Target), hit.Flash));
        // The flash has to be over before the next case, which may use the same target.
        Run(2.0f);
        EXPECT_TRUE(Near(Overlay(hit.Target), Colors::Clear));
        EXPECT_TRUE(Near(Rim(hit.Target), BaseRim));
    }
}

TEST_F(CharacterFXTest, ABlockPlaysAPreloadedEffectThatFacesTheHit)
{
    SpawnCharacter(Enemy);
    const HitFX& block = *BattleResources::Instance().Block();
    // A character that cannot block causes no preloading; the copies appear with the first ones
    // that have a block range.
    EXPECT_EQ(Pool::Instance().FreeCount(block), 0);

    SpawnCharacter(Enemy, R"("BlockRange": "Wide")");
    BattleActor& actor = SpawnCharacter(Enemy, R"("BlockRange": "Wide")");
    EXPECT_EQ(Pool::Instance().FreeCount(block), 16);

    actor.ApplyHit({.HitValue = 10}, actor.GetTransform().Position() + Vector3(3, 0, 4), nullptr);
    ASSERT_EQ(Playing(block).size(), 1u);
    // The hit comes from (3, 0, 4), at a distance of 5, so the direction is (3/5, 0, 4/5).
    EXPECT_TRUE(Near(Playing(block)[0]->GetTransform().Forward(), {0.6f, 0, 0.8f}));
}

TEST_F(CharacterFXTest, InvisibilityIsCountedAndHoldsABlink)
{
    BattleActor& actor = SpawnCharacter(Enemy);
    CharacterFX& fx = FX(actor);
    // The pair holds the hat, for the body, and the glow, for the layer of effects.
    const auto shown = [&] {
        return std::pair(Part(actor, "Model/Hat").IsEnabled(), Part(actor, "Model/Glow").IsEnabled());
    };

    fx.SetModifierVisibilityBlink(1);
    Step(1, 0.01f);
    // The blink hides the body but not the effect layer, and shows the body again after a further
    // 0.1 seconds.
    EXPECT_EQ(shown(), std::pair(false, true));
    Step(1, 0.1f);
    EXPECT_EQ(shown(), std::pair(true, true));

    fx.SetInvisible(true);
    fx.SetInvisible(true);
    // Two requests and one release leave one request open, so the character remains hidden, now
    // with its effect layer.
    fx.SetInvisible(false);
    Step(1, 0.1f);
    EXPECT_EQ(shown(), std::pair(false, false));
    // The end of the blink must not switch the renderers on while the character is still
    // invisible.
    fx.SetModifierVisibilityBlink(0);
    EXPECT_EQ(shown(), std::pair(false, false));

    fx.SetInvisible(false);
    Step(1, 0.1f);
    EXPECT_EQ(shown(), std::pair(true, true));
}

TEST_F(CharacterFXTest, TheBarrierFieldTakesTheHitsUntilItBreaks)
{
    BattleActor& attacker = SpawnCharacter(Ally);
    BattleActor& actor = SpawnCharacter(Enemy, R"("MaxBPBase": 20)");
    // The attacker has no barrier points, so it is not given a field.
    EXPECT_EQ(attacker.GetTransform().Find("Barrier"), nullptr);
    auto& mark = Part<Animator>(actor, "Barrier/Mark");

    FX(actor).SetModifierFlight(1);
    Run(0.5f);
    const Vector3 feet = actor.GetTransform().Position();
    // The shell surrounds the middle of the body: altitude 2 plus half of the height of 2 makes 3.
    // The mark stays on the ground during the flight.
    EXPECT_TRUE(Near(Part<Animator>(actor, "Barrier/Shell").GetTransform().Position(), feet + Vector3(0, 3, 0)));
    EXPECT_TRUE(Near(mark.GetTransform().Position(), feet + Vector3(0, 0, 3)));

    Damage(actor, 5, &attacker);
    EXPECT_TRUE(mark.GetBool(AnimationId("Hit")));
    EXPECT_TRUE(mark.GetBool(AnimationId("Activated")));

    // As a damage volume deals it, with the overflow in the same batch of changes.
    BattleActor::ApplyHit({.HitElement = HitElement::Raw, .HitValue = 20}, actor, &attacker, {}, feet, feet);
    // The first hit left 15 of the 20 barrier points, so this one breaks the field with 5 over.
    Step();
    EXPECT_FALSE(mark.GetBool(AnimationId("Hit")));
    EXPECT_FALSE(mark.GetBool(AnimationId("Activated")));
    // The breaking hit causes no flash even though it overflows; the next hit, which finds no
    // barrier, does.
    EXPECT_TRUE(Near(Overlay(actor), Colors::Clear));

    Damage(actor, 5, &attacker);
    Step();
    EXPECT_GT(Overlay(actor).a, 0.0f);

    actor.ForceUnspawn();
    Respawn(actor);
    // `mark` is still valid, because the respawned actor uses its old field again; the count of 1
    // below shows that no second one was made.
    EXPECT_TRUE(mark.GetBool(AnimationId("Activated")));
    EXPECT_TRUE(mark.GetBool(AnimationId("Visible")));
    EXPECT_EQ(Pool::Instance().CopiesOf(*BattleResources::Instance().BarrierFieldPrefab()).size(), 1u);
}

TEST_F(CharacterFXTest, SweatsWhileFatiguedAndAlive)
{
    // Without recovery the stamina stays at 0, so the fatigue lasts until the test ends it.
    BattleActor& actor = SpawnCharacter(Enemy, R"("SPRecoveryBase": 0)");
    const HitFX& sweat = *BattleResources::Instance().Fatigue();

    // The first round ends the fatigue by restoring SP, the second by death. The particles loop,
    // so they would not end by themselves.
    for (const bool dies : {false, true}) {
        actor.SetSP(0.0f);
        Run(1.1f);
        ASSERT_EQ(Playing(sweat).size(), 1u);
        EXPECT_EQ(Playing(sweat)[0]->RequireComponent<ParticleSystem>().ParticleCount(), 5);

        if (dies)
            Damage(actor, 1000);
        else
            actor.RestoreSP();
        Run(2.0f);
        EXPECT_TRUE(Playing(sweat).empty());
    }
}

TEST_F(CharacterFXTest, LeavesAFatigueEffectAloneThatNowPlaysOnAnother)
{
    BattleActor& actor = SpawnCharacter(Enemy, R"("SPRecoveryBase": 0)");
    BattleActor& other = SpawnCharacter(Enemy);
    HitFX& sweat = *BattleResources::Instance().Fatigue();
    actor.SetSP(0.0f);
    Run(0.6f);

    // The copy goes back to the pool behind the actor's back and is then spawned on `other`.
    // Unspawning the first actor must not stop an effect that is no longer its own.
    Playing(sweat).at(0)->Unspawn();
    const HitFX& reused = sweat.SpawnOn(other, nullptr);
    actor.ForceUnspawn();
    Run(3.0f);
    EXPECT_FALSE(reused.IsUnspawned());
}

TEST_F(CharacterFXTest, HasOneCastEmitterOfItsSideThatRunsOnlyWhileItCasts)
{
    BattleActor& actor = SpawnCharacter(Enemy);
    EXPECT_NE(SpawnCharacter(Ally).GetTransform().Find("cast_ally"), nullptr);
    const auto& particles = Part<ParticleSystem>(actor, "cast_enemy");
    // The emitter sits at half of the height of 2 and is scaled by the `_fxRadius` of 0.5.
    EXPECT_TRUE(Near(particles.GetTransform().LocalPosition(), {0, 1, 0}));
    EXPECT_TRUE(Near(particles.GetTransform().LocalScale(), Vector3(0.5f)));
    EXPECT_FALSE(particles.IsEmissionEnabled());

    // The actor works the flag out anew in each frame, before the routines run.
    Routines::Start([](Ref<BattleActor> caster) -> Routine {
        // The caster is a parameter because the coroutine keeps its own copy of that; a capture
        // would be lost with the temporary lambda.
        co_await NextStep();
        caster->SetIsCasting(true);
    }(actor));
    Step();
    EXPECT_TRUE(particles.IsEmissionEnabled());

    actor.ForceUnspawn();
    // The actor was taken away while casting, so emission must be off from the start of the next
    // life, and the emitter is reused rather than added again.
    BeginSpawn(static_cast<BattleActor&>(*actor.Original()));
    EXPECT_FALSE(particles.IsEmissionEnabled());
    EXPECT_EQ(actor.GetComponentsInChildren<ParticleSystemEmitter>().size(), 1u);
}

TEST_F(CharacterFXTest, ADeadCharacterLiesAWhileAndGoesUpInSmokeButThePlayerStays)
{
    BattleActor& player = SpawnCharacter(Player);
    BattleActor& ally = SpawnCharacter(Ally);
    BattleActor& enemy = SpawnCharacter(Enemy);
    const auto& puff = Assets::Load<PoolableParticleFX>("puff.json");
    for (BattleActor* actor : {&player, &ally, &enemy})
        Damage(*actor, 1000, &player);

    ASSERT_TRUE(RunUntil([&] { return Part<Animator>(enemy, "Model").GetBool(AnimationId("Die")); }));
    // The body still lies there after 2.1 seconds and must be gone at most 0.2 seconds later.
    Run(2.1f);
    EXPECT_FALSE(enemy.IsUnspawned());
    // Taken before the character is unspawned, as the smoke is expected 0.5 above this place.
    const Vector3 body = FX(enemy).GetTransform().Position();
    ASSERT_TRUE(RunUntil([&] { return enemy.IsUnspawned(); }, 0.2f));

    ASSERT_EQ(Playing(puff).size(), 1u);
    // The smoke hangs on the host, not on the character, so it can play on when the body has gone.
    EXPECT_EQ(Playing(puff)[0]->GetTransform().Parent(), &host.GetTransform());
    EXPECT_TRUE(Near(Playing(puff)[0]->GetTransform().Position(), body + Vector3(0, 0.5f, 0)));

    Run(1.0f);
    EXPECT_TRUE(Playing(puff).empty());
    EXPECT_TRUE(ally.IsUnspawned());
    EXPECT_FALSE(player.IsUnspawned());
    EXPECT_FALSE(Part<Animator>(player, "Model").GetBool(AnimationId("Die")));
}

TEST_F(CharacterFXTest, ASecondLifeStartsCleanHoweverTheFirstEnded)
{
    BattleActor& actor = SpawnCharacter(Enemy);
    CharacterFX& fx = FX(actor);

    // The first round takes the actor away 1 second after its death; the second waits until it is
    // unspawned in the usual way.
    for (const bool isCutShort : {true, false}) {
        SCOPED_TRACE(isCutShort);
        Damage(actor, 1000);
        Run(1.0f);
        const auto frozen = MakeOverride(0, Colors::Blue);
        fx.AddMaterialOverride(frozen);
        // This request is never released, so only the respawn can reset the count.
        fx.SetInvisible(true);
        fx.SetModifierAltitude(1.0f);
        fx.GetTransform().SetLocalScale(Vector3(3.0f));
        Step();
        // Makes sure that the override took effect; otherwise the checks for a clean second life
        // would prove nothing.
        ASSERT_FALSE(Near(Rim(actor), BaseRim));
        if (isCutShort) {
            actor.ForceUnspawn();
            // The override is removed only after the actor has gone. In the other round nobody
            // removes it, and both must end with the same clean look.
            fx.RemoveMaterialOverride(frozen);
        }
        ASSERT_TRUE(RunUntil([&] { return actor.IsUnspawned(); }));

        Respawn(actor);
        // Longer than a dead body lies, so a death sequence left over from the first life would
        // show by unspawning the second.
        Run(3.0f);
        EXPECT_TRUE(actor.IsAlive());
        EXPECT_FALSE(actor.IsUnspawned());
        EXPECT_TRUE(Near(Overlay(actor), Colors::Clear));
        EXPECT_TRUE(Near(Rim(actor), BaseRim));
        EXPECT_TRUE(Part(actor, "Model/Hat").IsEnabled());
        EXPECT_NEAR(BodyHeight(actor), 0.2f, 0.001f);
        EXPECT_TRUE(Near(fx.GetTransform().LocalScale(), Vectors::One));
    }
}

}  // namespace
}  // namespace battle
