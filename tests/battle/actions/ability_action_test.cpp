/*
 * Tests how an ability goes through its steps: aiming, casting, executing and recovering. Most
 * tests describe the ability as JSON fields, spawn a caster with them, order the action at a point
 * 6 ahead and run game time until a step or a moment is reached. They then check what the caster
 * carries, such as stats, tags, effects and shots in flight, and where it stands. Much of this is
 * about what must be undone when the run is interrupted or the caster leaves. The expected times
 * are sums of the durations in the JSON.
 */
#include "ability_test.h"
#include "battle/animator_hash.h"
#include "battle/battle_actor_effects.h"
#include "battle/effects/effect.h"
#include "battle/effects/effect_tag.h"
#include "battle/fx/hit_fx.h"
#include "engine/animation/animator.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;

/// A cast of 1 s, then three volleys 0.3 s apart during a dash of 1.2 s to the point 6 ahead.
constexpr std::string_view Barrage = R"(
    "_castTime": 1, "_cooldownDurationMinMax": 5, "_recoveringDuration": 0.5, "_aimMode": "Position",
    "_cursorShapeType": "Circle", "_radius": 2, "_dangerDisplay": "Physical", "_holdWeaponFXOriginal": "weapon.json",
    "_statsModifiers": {"Immortality": true, "AttackPowerAdd": 5}, "_selfEffectTags": ["tags/water.json"],
    "_movement": {"type": "TestDash"},
    "_selfEffects": [
        {"_effect": {"type": "StatsEffect", "name": "Late", "_statsModifiers": {"Disarm": true}}},
        {"_effect": {"type": "StatsEffect", "name": "Early", "_beforeHit": true, "_duration": 0.3,
                     "_statsModifiers": {"AttackPowerAdd": 20}}}],
    "_spawns": [{"_count": 3, "_animationDuration": 0.2, "_delay": 0.1,
                 "_projectileGroups": [{"Projectile": "shot.json"}]}])";

class AbilityActionTest : public support::AbilityTest {
protected:
    // Looks for an active child under the caster's FX object; a child that is present but inactive
    // does not count.
    static bool HoldsWeapon(BattleActor& caster)
    {
        const auto& held = caster.GetBattleActorFX()->GetTransform().Children();
        return std::ranges::any_of(held, [](const Transform* child) { return child->GetObject().IsActiveSelf(); });
    }

    void AimFor(BattleActor& caster, float seconds)
    {
        const float end = Time::Now() + seconds;
        // The comma runs the aim at each check and discards its result, so the aim is renewed
        // continuously while the time alone ends the wait.
        RunUntil([&] { return caster.AimAbility(AbilityOf(caster), point, false), Time::Now() >= end; });
    }

    // The dash covers these 6 units in 1.2 s, which is 5 units per second.
    const Vector3 point{0, 0, 6};
};

TEST_F(AbilityActionTest, ACharacterAimsCastsAndFiresItsVolleysOnTheMove)
{
    BattleActor& caster = SpawnCaster(Barrage);
    AbilityAction& ability = AbilityOf(caster);
    const std::uint32_t water = ability.ExecutionEffectTagsMask();

    AimFor(caster, 0.4f);
    EXPECT_TRUE(IsShown(ability.AimCursor()));
    // Aiming already advances the cast, so 0.4 s of aiming leaves 0.6 s of the 1 s cast.
    EXPECT_NEAR(ability.CurrentCastTime(), 0.4f, 0.04f);
    EXPECT_FALSE(IsShown(ability.DangerCursor()));

    // The order goes on with the cast that the aim began.
    caster.ExecuteAction(ability, point);
    const float ordered = Time::Now();
    // The warning lasts until the first shot: the 0.6 s of cast that remain and the 0.2 s of the
    // first volley's animation.
    EXPECT_NEAR(ability.DangerCursor()->DangerDuration(), 0.6f + 0.2f, 0.04f);
    Run(0.2f);
    EXPECT_TRUE(IsShown(ability.DangerCursor()));
    EXPECT_TRUE(HoldsWeapon(caster));
    // Immortality belongs to the execution, so the caster can still be hurt during the cast.
    EXPECT_FALSE(caster.Stats().IsImmortal());

    ASSERT_TRUE(RunTo(ability, ActionStep::Executing));
    const float start = Time::Now();
    EXPECT_NEAR(start - ordered, 0.6f, 0.05f);
    EXPECT_EQ(ability.CurrentCastTime(), 0.0f);
    EXPECT_FALSE(IsShown(ability.AimCursor()));
    // The self tag is present during the execution and gone once it ends, as checked again below.
    EXPECT_NE(caster.Effects().GetTagMask() & water, 0u);

    // A volley fires after its 0.2 s animation and is followed by a 0.1 s delay, so shots come at
    // 0.2, 0.5 and 0.8 s.
    for (const float due : {0.2f, 0.5f, 0.8f}) {
        const std::size_t before = Flying().size();
        ASSERT_TRUE(RunUntil([&] { return Flying().size() > before; }, 2.0f, 0.002f));
        EXPECT_NEAR(Time::Now() - start, due, 0.02f);
        // The base 10, with 5 from the ability's own modifiers and 20 from the early effect, makes
        // 35. That effect lasts 0.3 s, so the second and third volleys show that the value is kept
        // from the start.
        EXPECT_EQ(Flying().back()->GetHitInfo().HitValue, 35);  // also once the early effect has run out
        EXPECT_NEAR(Where(caster).z, due * 5.0f, 0.15f);
        EXPECT_FALSE(HoldsWeapon(caster));
    }

    // About 1.05 s into the execution the volleys are over, at 0.9 s, but the dash runs until 1.2
    // s.
    Run(0.25f);
    EXPECT_TRUE(caster.IsExecutingAction()) << "it waits for the movement";
    // The effect without _beforeHit has to wait for the end of the execution; it shows up in the
    // recovery below.
    EXPECT_FALSE(caster.Stats().IsDisarmed());
    ASSERT_TRUE(RunTo(ability, ActionStep::Recovering));
    EXPECT_TRUE(Near(Where(caster), point));
    EXPECT_TRUE(caster.Stats().IsDisarmed());
    EXPECT_FALSE(caster.Stats().IsImmortal());
    EXPECT_EQ(caster.Effects().GetTagMask() & water, 0u);
    // The full 5 s are left here, so the cooldown starts when the execution ends and not with the
    // order.
    EXPECT_NEAR(ability.CooldownTimeLeft(), 5.0f, 0.001f);

    // Slightly more than the 0.5 s of recovery, after which the caster is free again.
    Run(0.55f);
    EXPECT_FALSE(caster.HasCurrentAction());
    EXPECT_EQ(Flying().size(), 3u);
}

TEST_F(AbilityActionTest, AnInterruptionAtAnyStepLeavesTheCasterAsItWas)
{
    using enum ActionStep;
    // Pairs the step to interrupt with the number of shots that must have been fired by the end.
    for (const auto& [step, shots] : {std::pair{Aiming, 0u}, {PreExecuting, 0u}, {Executing, 1u}, {Recovering, 3u}}) {
        SCOPED_TRACE(NameOf(step));
        BattleActor& caster = SpawnCaster(Barrage);
        AbilityAction& ability = AbilityOf(caster);
        const std::size_t before = Flying().size();
        AimFor(caster, 0.1f);
        // For Aiming no order is given, since an order would carry the caster on into the cast.
        if (step != Aiming)
            caster.ExecuteAction(ability, point);
        ASSERT_TRUE(RunTo(ability, step));
        // Stays within the step reached: the cast is then at about 0.5 of 1 s, the execution lies
        // between the shots at 0.2 and 0.5 s, and the recovery has 0.1 s left.
        Run(0.4f);

        caster.InterruptAction(false);
        // The comparisons rely on the order of the enum's values. Once execution has begun, an
        // interruption leads to the recovery; before that it drops the action altogether.
        EXPECT_EQ(ability.Step(), step >= Executing ? Recovering : None);
        EXPECT_FALSE(IsShown(ability.DangerCursor()));
        EXPECT_TRUE(step == Aiming || !HoldsWeapon(caster));
        Run(2.0f);
        EXPECT_FALSE(caster.HasCurrentAction());
        EXPECT_FALSE(caster.Stats().IsImmortal());
        // Counted from the start of this round, because shots of earlier rounds may still be in
        // the list.
        EXPECT_EQ(Flying().size() - before, shots);
        // An interrupted cast drains gradually, and the 2 s above are more than enough for the 0.5
        // s reached.
        EXPECT_EQ(ability.CurrentCastTime(), 0.0f);
        // The late effect comes with a completed execution, so interrupting the execution itself
        // must leave it out.
        EXPECT_EQ(caster.Stats().IsDisarmed(), step == Recovering) << "the late effect";
        // NaN stands for a cooldown that has not started, so giving up before the execution costs
        // none.
        EXPECT_EQ(std::isnan(ability.CooldownTimeLeft()), step < Executing);
        EXPECT_TRUE(Near(Where(caster), step >= Executing ? point : Vectors::Zero)) << "a movement runs to its end";
        caster.ForceUnspawn();
    }
}

TEST_F(AbilityActionTest, TheBundleIsCancelledOnlyIfItWasApplied)
{
    BattleActor& caster = SpawnCaster(Barrage);
    // Interrupts from inside the step notification, at the very moment the execution begins.
    caster.ActionStepChanged.Add(host, [&] {
        if (caster.IsExecutingAction())
            caster.InterruptAction(true);
    });
    caster.ExecuteAction(AbilityOf(caster), point);
    ASSERT_TRUE(RunTo(AbilityOf(caster), ActionStep::Recovering));
    Run(1.0f);
    // The base value. Taking away the 5 from the modifiers without having added it would leave 5.
    EXPECT_EQ(HitInfo::From(caster).HitValue, 10);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(AbilityActionTest, AnAbilityThatDisablesItsOwnSourceEndsCleanly)
{
    // The source is disabled either by the modifiers held during the execution or by an effect of
    // 0.1 s given before the hit.
    for (const char* cause : {R"("_statsModifiers": {"Disable": true})",
                              R"("_selfEffects": [{"_effect": {"type": "StatsEffect", "_beforeHit": true,
                                  "_duration": 0.1, "_statsModifiers": {"Disable": true}}}])"}) {
        BattleActor& caster = SpawnCaster(fmt::format(
            R"({}, "_spawns": [{{"_animationDuration": 0.3, "_projectileGroups": [{{"Projectile": "shot.json"}}]}}])",
            cause));
        caster.ExecuteAction(AbilityOf(caster), point);
        ASSERT_TRUE(RunTo(AbilityOf(caster), ActionStep::Recovering));
        Run(1.5f);
        EXPECT_FALSE(caster.Stats().IsDisabled());
        // The shot was due at 0.3 s, after the disabling, so it must not have been fired.
        EXPECT_TRUE(Flying().empty());
        caster.ForceUnspawn();
    }
}

TEST_F(AbilityActionTest, AStunEndsTheVolleysEvenOfASourceThatResistsInterruption)
{
    BattleActor& caster = SpawnCaster(Barrage);
    caster.ExecuteAction(AbilityOf(caster), point);
    ASSERT_TRUE(RunUntil([&] { return !Flying().empty(); }));
    // The same modifiers disable the source and make it resist interruption; the disabling has to
    // win.
    caster.Stats().ApplyModifiers({.Disable = true, .ResistInterruption = true}, 1.0f);

    // Time enough for the two missing volleys, which would have followed 0.3 and 0.6 s after the
    // first.
    Run(2.0f);
    EXPECT_EQ(Flying().size(), 1u);
    EXPECT_FALSE(caster.Stats().IsImmortal());
}

TEST_F(AbilityActionTest, ACasterThatLeavesInMidExecutionComesBackAtRest)
{
    for (const bool dies : {true, false}) {
        SCOPED_TRACE(dies);
        // The 9 s delay keeps the execution going, so the caster surely leaves in the middle of it
        // with the 5 extra attack power applied.
        BattleActor& original = StoreActor(Ally, {R"("_actions": ["./Ability"])", {}, R"("Ability": {"components": {
            "AbilityAction": {"_statsModifiers": {"AttackPowerAdd": 5}, "_spawns": [{"_delay": 9}]}}})"});
        BattleActor& caster = SpawnActor(original);
        caster.ExecuteAction(AbilityOf(caster), point);
        ASSERT_TRUE(RunTo(AbilityOf(caster), ActionStep::Executing));
        if (dies)
            Damage(caster, 100000);
        Step();
        caster.ForceUnspawn();
        Step();

        // The same address proves that the pool handed back the used object. A fresh one would
        // pass the checks below without showing anything about the reset.
        ASSERT_EQ(&SpawnActor(original), &caster);
        EXPECT_EQ(AbilityOf(caster).Step(), ActionStep::None);
        // The base value again; 15 would mean that the modifiers had survived the return to the
        // pool.
        EXPECT_EQ(HitInfo::From(caster).HitValue, 10);
        caster.ForceUnspawn();
    }
}

TEST_F(AbilityActionTest, ACastFollowsTheCastSpeedIsSetBackUntilItsLastSecondAndDrains)
{
    BattleActor& caster = SpawnCaster(R"("_castTime": 3)");
    AbilityAction& ability = AbilityOf(caster);
    caster.Stats().ApplyModifiers({.CastSpeedAdd = 0.5f}, 1.0f);
    caster.ExecuteAction(ability, point);
    // At one and a half times the speed, 1 s brings the cast to 1.5. The delay of 0.5 then sets it
    // back to 1.0.
    Run(1.0f);
    ability.DelayCast(0.5f);
    EXPECT_NEAR(ability.CurrentCastTime(), 1.0f, 0.04f);
    // A delay longer than the progress stops at zero.
    ability.DelayCast(9.0f);
    EXPECT_EQ(ability.CurrentCastTime(), 0.0f);
    // 1.6 s at the raised speed make 2.4 of 3. Less than one second of cast is left, so the delay
    // that follows has no effect.
    Run(1.6f);
    ability.DelayCast(0.5f);
    EXPECT_NEAR(ability.CurrentCastTime(), 2.4f, 0.04f);

    caster.InterruptAction(false);
    // The drain does not use the cast speed: 1 s takes 1.0 off, from 2.4 to 1.4.
    Run(1.0f);
    EXPECT_NEAR(ability.CurrentCastTime(), 1.4f, 0.06f);
}

TEST_F(AbilityActionTest, TagsOnTheSourceAndTheTargetDecideWhomItMayBeAimedAt)
{
    // An effect that does nothing but carry the tag.
    WriteAsset("wet.json", R"({"type": "StatsEffect", "_tags": ["tags/water.json"]})");
    Effect& wet = Assets::Load<Effect>("wet.json");
    for (const auto& [filter, isOnSource, isRequired] : {std::tuple{"_requiredTagsOnSource", true, true},
                                                         {"_forbiddenTagsOnSource", true, false},
                                                         {"_requiredTagsOnTarget", false, true},
                                                         {"_forbiddenTagsOnTarget", false, false}}) {
        SCOPED_TRACE(filter);
        BattleActor& caster = SpawnCaster(fmt::format(R"("{}": ["tags/water.json"])", filter));
        BattleActor& enemy = SpawnActor(Enemy, point);
        // Without the tag a required filter refuses and a forbidden one allows, hence the
        // inequality. Once the tag is on the side that the filter looks at, both answers turn
        // round.
        EXPECT_NE(caster.CanExecuteAction(AbilityOf(caster), enemy), isRequired);
        (isOnSource ? caster : enemy).Effects().Add(wet, nullptr);
        EXPECT_EQ(caster.CanExecuteAction(AbilityOf(caster), enemy), isRequired);
    }
}

TEST_F(AbilityActionTest, TheTimeToReachTheTargetAddsCastAnimationAndFlight)
{
    // The target is 6 away, so at speed 3 the flight takes 2 s. The 0.25 s come before the launch.
    WriteAsset("bolt.json", R"({"extends": "shot1.json", "components": {
        "DirectionalProjectile": {"_speedOverTime": 3, "PreProjectileDuration": 0.25}}})");
    // A negative cast time counts as zero. The dash adds its 1.2 s to the 0.25 s, giving 1.45,
    // unless the projectile is told not to wait for the animation.
    const struct {
        std::string_view Fields;
        float UntilLaunch;
    } cases[] = {
        {R"("_castTime": -1)", 0.25f},
        {R"("_castTime": 2)", 2.25f},
        {R"("_movement": {"type": "TestDash"})", 1.45f},
        {R"("_movement": {"type": "TestDash"}, "_projectileWaitForAnimation": false)", 0.25f},
    };
    for (const auto& [fields, untilLaunch] : cases) {
        SCOPED_TRACE(fields);
        // The negative animation duration adds nothing, and the 9 s of the second entry must not
        // show up: the first entry decides the time.
        BattleActor& caster = SpawnCaster(fmt::format(R"({}, "_aimMode": "Position", "_spawns": [
            {{"_animationDuration": -1, "_projectileGroups": [{{"Projectile": "bolt.json"}}]}},
            {{"_animationDuration": 9}}])",
                                                      fields));
        caster.ExecuteAction(AbilityOf(caster), point);
        // With true the estimate stops at the launch; with false it includes the 2 s of flight. It
        // is read right after the order, before the cast has used up time.
        EXPECT_NEAR(AbilityOf(caster).EvaluateReachTargetTime(true), untilLaunch, 0.001f);
        EXPECT_NEAR(AbilityOf(caster).EvaluateReachTargetTime(false), untilLaunch + 2.0f, 0.2f);
        caster.ForceUnspawn();
    }
}

TEST_F(AbilityActionTest, AMovementEndsAtTheTargetShiftedByItsOffsetAndHeldToItsRange)
{
    // The ranges listed here belong to the movement: 12 is held to 8, and 2 is raised to 5. An
    // offset of -10 from 4 stops at 0 and does not go behind the caster. A target on the caster
    // itself gives no direction, so the ability's full range of 14 counts, and the offset makes it
    // 15.
    const struct {
        std::string_view Fields;
        float Target, End;
    } cases[] = {
        {R"("_distanceOffset": 3)", 12, 15}, {R"("_range": [0, 8])", 12, 8},     {R"("_range": [5, 20])", 2, 5},
        {R"("_distanceOffset": -10)", 4, 0}, {R"("_distanceOffset": 1)", 0, 15},
    };
    for (const auto& [fields, target, end] : cases) {
        SCOPED_TRACE(fields);
        // The high speed keeps the dash short; the outer _range is the ability's own, apart from
        // the movement's.
        BattleActor& caster = SpawnCaster(fmt::format(
            R"("_aimMode": "Position", "_range": [0, 14], "_movement": {{"type": "TestDash", "_speed": 90, {}}})",
            fields));
        caster.ExecuteAction(AbilityOf(caster), Vector3(0, 0, target));
        ASSERT_TRUE(RunTo(AbilityOf(caster), ActionStep::Recovering));
        EXPECT_TRUE(Near(Where(caster), {0, 0, end}));
        caster.ForceUnspawn();
    }
}

TEST_F(AbilityActionTest, TheAttackFXComesWithTheShotsUnlessItGoesWithTheAnimation)
{
    auto& flash = Store<HitFX>("flash.json", R"({"components": {"HitFX": {}}})");
    for (const bool isEarly : {false, true}) {
        SCOPED_TRACE(isEarly);
        BattleActor& caster = SpawnCaster(fmt::format(
            R"("_spawns": [{{"_animationDuration": 0.3, "_attackFX": "flash.json", "_attackFXSpawnDuringAnimation": {}}}])",
            isEarly));
        // Read after the spawn, because spawning a caster can itself stock the pool with copies.
        const int ready = library::Pool::Instance().FreeCount(flash);
        caster.ExecuteAction(AbilityOf(caster), point);
        ASSERT_TRUE(RunTo(AbilityOf(caster), ActionStep::Executing));
        // The early effect is taken as the execution starts; the other one waits for the shot at
        // 0.3 s.
        EXPECT_EQ(library::Pool::Instance().FreeCount(flash), isEarly ? ready - 1 : ready);
        ASSERT_TRUE(RunTo(AbilityOf(caster), ActionStep::Recovering));
        // By the recovery both variants have taken exactly one copy.
        EXPECT_EQ(library::Pool::Instance().FreeCount(flash), ready - 1);
        Run(3.0f);
        caster.ForceUnspawn();
    }
}

TEST_F(AbilityActionTest, ACasterHoldsItsFirstVolleysPoseUntilItIsInterrupted)
{
    // A 2 s cast, so that after 0.5 s the caster is still holding the pose and has not fired.
    BattleActor& caster = SpawnCaster(
        R"("_castTime": 2, "_spawns": [{"_actionAnimation": "Heavy", "_actionAnimationLayer": "Upperbody"}])");
    auto& animation = Build<CharacterAnimation>(R"({"extends": "models/characters/grunt_1.glb", "components": {
        "Animator": {"_controller": "animations/character.json"},
        "CharacterAnimation": {"_characterAnimationInfo": "animations/character_info.json"}}})");
    caster.SetCharacterAnimation(&animation);

    caster.ExecuteAction(AbilityOf(caster), point);
    Run(0.5f);
    EXPECT_TRUE(animation.IsHoldingAction());
    EXPECT_EQ(animation.LatestActionAnimation(), CharacterActionAnimation::Heavy);
    // The volley asks for Upperbody, but the held pose is expected on the Base layer.
    EXPECT_EQ(animation.LatestActionAnimationLayer(), CharacterAnimation::ActionLayer::Base);

    caster.InterruptAction(false);
    Run(0.5f);
    EXPECT_FALSE(animation.IsHoldingAction());
}

TEST_F(AbilityActionTest, EachExecutionOpensWithTheNextVariantAndSplitVolleysGoByTheirPlace)
{
    // Two heavy variants, so the openings must alternate and return to the first on the third
    // execution.
    WriteAsset("info.json", R"({"extends": "animations/character_info.json", "_baseAttackHeavyCount": 2})");
    auto& flash = Store<HitFX>("flash.json", R"({"components": {"HitFX": {}}})");
    BattleActor& caster = SpawnCaster(R"("_recoveringDuration": 0.1, "_spawns": [{"_count": 2, "_delay": 0.1,
        "_animationDuration": 0.5, "_actionAnimation": "Heavy", "_animationComboIndex": 8, "_attackFX": "flash.json"}])",
                                      Player, R"(, "AutoIncrementActionCombo": {})");
    auto& animation = Build<CharacterAnimation>(R"({"extends": "models/characters/grunt_1.glb", "components": {
        "Animator": {"_controller": "animations/character.json"},
        "CharacterAnimation": {"_characterAnimationInfo": "info.json"}}})");
    caster.SetCharacterAnimation(&animation);
    EXPECT_EQ(library::Pool::Instance().FreeCount(flash), 1) << "one for the entry, not one for each volley";

    for (const int opening : {AnimatorHash::Heavy1, AnimatorHash::Heavy2, AnimatorHash::Heavy1}) {
        caster.ExecuteAction(AbilityOf(caster), point);
        // Falls into the first volley's 0.5 s animation.
        Run(0.4f);
        EXPECT_EQ(animation.GetAnimator()->CurrentState().NameId, opening);
        // Now at 1.05 s, within the second volley's animation, which runs from 0.6 to 1.1 s. It
        // plays the second variant whatever the opening was.
        Run(0.65f);
        EXPECT_EQ(animation.GetAnimator()->CurrentState().NameId, AnimatorHash::Heavy2);
        // The single preloaded copy is out, taken by the volleys.
        EXPECT_EQ(library::Pool::Instance().FreeCount(flash), 0);
        // Lets the execution and the 0.1 s of recovery finish before the next order.
        Run(2.0f);
    }
    // The 8 in the data was not the starting point: raised by one in three executions, it would
    // have ended at 11.
    EXPECT_EQ(AbilityOf(caster).Spawns()[0].AnimationComboIndex(), 4);
}

}  // namespace
}  // namespace battle
