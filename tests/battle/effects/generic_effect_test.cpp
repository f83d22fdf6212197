/*
 * Applies GenericEffect assets to an actor and checks what they leave on its visuals and on the
 * pooled hit FX, both while they last and after removal. A SpyFX child of the actor records the
 * visual modifiers, and the pool is asked directly for the copies of an FX. Two concerns run
 * through the tests: overlapping effects must withdraw exactly their own share, and a stack must
 * let go of a pooled copy that has since gone to someone else.
 */
#include "battle/effects/generic_effect.h"

#include "battle/animations/character_animation.h"
#include "battle/battle_actor_effects.h"
#include "battle/fx/hit_fx.h"
#include "engine/particles/particle_system.h"
#include "library/pooling/pool.h"
#include "support/battle/battle_test.h"
#include "support/battle/spy_fx.h"

namespace battle {
namespace {

using namespace engine;
using library::Pool;
using support::SpyFX;

class GenericEffectTest : public support::BattleTest {
protected:
    GenericEffectTest() : BattleTest(Register) {}

    // SpyFX exists for tests, so it is added to the battle types here; the actor's child is built
    // from data that names it.
    static void Register(TypeRegistry& types)
    {
        RegisterBattle(types);
        types.Add<SpyFX>();
    }

    Effect& Show(std::string_view members)
    {
        auto& effect = Store<Effect>(fmt::format(R"({{"type": "GenericEffect", {}}})", members));
        // The infinite duration keeps the effect in place until a test removes it.
        actor.Effects().Add(effect, nullptr, 1.0f, Infinity);
        return effect;
    }

    // Unspawned copies are listed too, so this still works after an FX has ended. With no copy at
    // all, at(0) throws and the test fails.
    static HitFX& FirstCopyOf(const HitFX& original)
    {
        return static_cast<HitFX&>(*Pool::Instance().CopiesOf(original).at(0));
    }

    // Must stay above fx, whose initialiser searches this actor's children.
    BattleActor& actor = SpawnActor(Enemy, {}, {.Children = SpyFX::Child});
    SpyFX& fx = *actor.GetComponentInChildren<SpyFX>();
};

TEST_F(GenericEffectTest, OverlappingEffectsAddUpAndUnwindInAnyOrder)
{
    Effect& first = Show(R"("_altitudeAdd": 1.5, "_headDown": true, "_invisibility": true, "_visibilityBlink": true,
                            "_materialOverride": {"UsesRim": true})");
    Effect& second = Show(R"("_altitudeAdd": -0.5, "_invisibility": true, "_materialOverride": {"Priority": 3})");
    // This one stays to the end, and its altitude of 0.005 must leave no trace: the sums are
    // exactly 1.5 - 0.5 = 1, then -0.5, then 0.
    Show(R"("_altitudeAdd": 0.005, "_playHurt": true)");
    const auto shares = [&] {
        return std::tuple(fx.ModifierAltitude(), actor.GetCharacterAnimation()->ModifierHeadDown(), fx.InvisibleCount,
                          fx.ModifierVisibilityBlink(), Count(fx.Overrides));
    };

    // Only the override that sets UsesRim is counted; the one with nothing but a priority adds
    // none.
    EXPECT_EQ(shares(), std::tuple(1.0f, 1, 2, 1, 1));
    actor.Effects().RemoveAllStack(first);
    EXPECT_EQ(shares(), std::tuple(-0.5f, 0, 1, 0, 0));
    actor.Effects().RemoveAllStack(second);
    EXPECT_EQ(shares(), std::tuple(0.0f, 0, 0, 0, 0));
}

TEST_F(GenericEffectTest, ItsGlowPlaysWhileItLastsAndItsFadeOutAfterwards)
{
    HitFX& glow = Store<HitFX>("glow.json", R"({"components": {"HitFX": {"_instantFadeOut": true}}})");
    HitFX& puff = Store<HitFX>("puff.json", R"({"components": {"HitFX": {}}})");
    Effect& effect = Show(R"("_hitFX": "glow.json", "_fadeOutFX": "puff.json")");
    EXPECT_EQ(FirstCopyOf(glow).Target(), &actor);
    EXPECT_EQ(FirstCopyOf(glow).GetTransform().Parent(), battle.FXTransform());
    EXPECT_TRUE(Pool::Instance().CopiesOf(puff).empty());

    actor.Effects().RemoveAllStack(effect);
    // The instant fade-out lets the glow unspawn within the removal itself, with no frame in
    // between.
    EXPECT_TRUE(FirstCopyOf(glow).IsUnspawned());
    EXPECT_EQ(FirstCopyOf(puff).Target(), &actor);
}

TEST_F(GenericEffectTest, ACopyThatEndedByItselfIsNoLongerTheStacks)
{
    HitFX& flash = Store<HitFX>("flash.json", R"({"components": {
        "ParticleSystem": {"_duration": 0.2}, "HitFX": {"_instantFadeOut": true}}})");
    Show(R"("_hitFX": "flash.json")");
    Show(R"("_hitFX": "flash.json")");
    // Both copies end after 0.2 seconds and return to the pool, although the two effects are still
    // on the actor.
    ASSERT_TRUE(RunUntil([&] { return Pool::Instance().FreeCount(flash) == 2; }));
    // Takes one of the two free copies for another actor. Clearing the first actor's effects must
    // not touch it any more.
    HitFX& reused = flash.SpawnOn(SpawnActor(Ally, {5, 0, 0}), nullptr);

    actor.Effects().Clear(true);

    EXPECT_FALSE(reused.IsUnspawned());
    EXPECT_EQ(reused.GetTransform().Parent(), battle.FXTransform());
    // One free copy is left under the pool, which also proves that the spawn above reused the
    // other.
    EXPECT_EQ(Pool::Instance().GetTransform().ChildCount(), 1);
}

TEST_F(GenericEffectTest, OnlyAnUnspawnDetachesTheFXThatIsStillPlaying)
{
    HitFX& flash = Store<HitFX>("flash.json", R"({"components": {"ParticleSystem": {}, "HitFX": {}}})");
    for (const bool isUnspawn : {false, true}) {
        Show(R"("_hitFX": "flash.json")");
        actor.Effects().Clear(isUnspawn);
        EXPECT_EQ(FirstCopyOf(flash).GetTransform().Parent() == nullptr, isUnspawn);
        // Gives the copy back, so that the second round does not start with one still playing.
        FirstCopyOf(flash).Unspawn();
    }
}

}  // namespace
}  // namespace battle
