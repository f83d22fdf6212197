/*
 * Drives the character animation through a shipped model and controller, and reads the result back
 * from the animator's states and parameters. A small movement component on the parent object
 * supplies the speed, and a stored info asset supplies the attack counts, timing ratios and gait
 * numbers that the expected values rest on. Calls such as Play, PlayHold and Stop set the animator
 * up, and it moves to the new state in the Step that follows, so most checks come after one.
 */
#include "battle/animations/character_animation.h"

#include "battle/animations/character_animation_info.h"
#include "battle/animator_hash.h"
#include "battle/register.h"
#include "engine/animation/animator.h"
#include "library/navigation/character_animation_movable.h"
#include "support/engine_test.h"

namespace battle {
namespace {

using namespace engine;
using Kind = CharacterActionAnimation;
using ActionLayer = CharacterAnimation::ActionLayer;

// Stands in for a navigator. Tests write Speed directly, and any value above zero also counts as
// moving.
class Mover final : public Component, public library::ICharacterAnimationMovable {
public:
    float Speed = 0.0f;

    float MoveSpeed() const override { return Speed; }
    bool IsTurning() const override { return false; }
    bool IsMoving() const override { return Speed > 0.0f; }
    bool IsGrounded() const override { return true; }
};

/// A shipped model under the shipped controller.
class CharacterAnimationTest : public support::EngineTest {
protected:
    // The base registers the types before the members below are built from JSON. The step in the
    // body comes after them and lets the animator enter its first state.
    CharacterAnimationTest() : EngineTest(Register) { Step(); }

    static void Register(TypeRegistry& types)
    {
        RegisterBattle(types);
        types.Add<Mover>();
    }

    int State(int layer = 0) const { return animator.CurrentState(layer).NameId; }
    bool IsActing() const { return animator.GetBool(AnimatorHash::IsActing); }

    // Has to be declared before `mover`, whose JSON refers to it by the name info.json.
    // `animation` and `animator` are in turn looked up from `mover`, so the order of these members
    // matters.
    CharacterAnimationInfo& info = Store<CharacterAnimationInfo>("info.json", R"({
        "extends": "animations/character_info.json",
        "_walkAnimationSpeedMultiplier": 1, "_runAnimationSpeedMultiplier": 0.5,
        "_walkToRunAnimationMovementSpeedTransition": [2, 4],
        "_baseAttackLightCount": 2, "_baseAttackAccurateCount": -4,
        "_baseCharacterActions": {"Heavy1": {"Ratio": 0.25, "PauseProceduralAnimations": true}}})");
    Mover& mover = Build<Mover>(R"({"components": {"Mover": {}}, "children": {"Model": {
        "extends": "models/characters/grunt_1.glb", "scale": 2,
        "components": {"Animator": {"_controller": "animations/character.json"},
                       "CharacterAnimation": {"_characterAnimationInfo": "info.json"}}}}})");
    CharacterAnimation& animation = *mover.GetComponentInChildren<CharacterAnimation>();
    Animator& animator = *animation.GetAnimator();
};

TEST_F(CharacterAnimationTest, ChoosesStatesByKindAndComboStep)
{
    using namespace AnimatorHash;
    // A negative step falls back to the first attack, and Heavy gives Heavy1 even for step 5. Spin
    // turns into its channel state on a later step, while ThrowItem ignores the step. A kind
    // without a state gives 0.
    const std::tuple<Kind, int, int> cases[] = {
        {Kind::Light, 0, Light1},      {Kind::Light, 5, Light2},       {Kind::Light, -3, Light1},
        {Kind::Heavy, 5, Heavy1},      {Kind::Accurate, 3, Accurate3}, {Kind::Accurate, 4, Accurate1},
        {Kind::Spin, 0, Spin},         {Kind::Spin, 9, SpinChannel},   {Kind::ThrowItem, 3, ThrowItem},
        {static_cast<Kind>(16), 0, 0},
    };
    for (const auto& [kind, step, state] : cases)
        EXPECT_EQ(info.GetIDAttack(kind, step), state) << NameOf(kind) << " " << step;

    // Compares addresses: the channel shares the very entry of UseItem instead of holding an equal
    // one. Hold states and the id 0 have no entry of their own and get a ratio of 1.
    EXPECT_EQ(&info.GetActionInfo(UseItemChannel), &info.GetActionInfo(UseItem));
    EXPECT_EQ(info.GetActionInfo(info.GetIDHold(Kind::Charge)).Ratio, 1.0f);
    EXPECT_EQ(info.GetActionInfo(0).Ratio, 1.0f);
}

TEST_F(CharacterAnimationTest, TheShippedControllerPlaysAndEndsEveryActionOnBothLayers)
{
    for (ActionLayer layer : {ActionLayer::Base, ActionLayer::Upperbody}) {
        const int index = CharacterAnimation::GetLayerIndex(layer);
        for (int number = 0; number <= static_cast<int>(Kind::JumpBack); ++number) {
            const auto kind = static_cast<Kind>(number);
            SCOPED_TRACE(NameOf(kind) + " on " + NameOf(layer));
            // The hold is not stopped before the attacks, so this also covers the way from a hold
            // straight into a blow.
            animation.PlayHold(kind, layer);
            Step();
            EXPECT_EQ(State(index), info.GetIDHold(kind));
            for (int combo : {0, 1}) {
                animation.Play(kind, 0.2f, combo, layer);
                Step();
                EXPECT_EQ(State(index), info.GetIDAttack(kind, combo));
                EXPECT_TRUE(IsActing() && !animation.IsHoldingAction());
            }
            // Stop(false) lets the action run out instead of cutting it off. ActionEnd has to be
            // cleared as well, or it would still be set when the next kind starts.
            animation.Stop(false);
            Run(1.0f);
            EXPECT_FALSE(IsActing() || animator.GetBool(AnimatorHash::ActionEnd));
        }
    }
}

TEST_F(CharacterAnimationTest, TheBlowFallsWhenTheDurationIsOver)
{
    for (float duration : {0.6f, 1.5f, 0.0f}) {
        animation.Play(Kind::Heavy, duration);
        // Heavy1 has a ratio of 0.25, so the playback is scaled to reach a quarter of the clip
        // when the duration is over. For 0.6 that takes 6 steps of 0.1. A duration of 0 is treated
        // as 0.1, hence the single step.
        Step(RoundToInt(std::max(duration, 0.1f) * 10.0f), 0.1f);
        EXPECT_NEAR(animator.CurrentState().NormalizedTime, 0.25f, 0.001f) << duration;
    }

    EXPECT_TRUE(animation.IsProceduralAnimationsPaused());
    // Stop(true) cuts the running blow off. It also gives back the pause of the procedural
    // animations that Heavy1 asks for.
    animation.Stop(true);
    Step();
    EXPECT_EQ(State(), AnimatorHash::Idle);
    EXPECT_FALSE(animation.IsProceduralAnimationsPaused());
}

TEST_F(CharacterAnimationTest, ChannelsAndHoldsAreNotRestartedExceptUseItem)
{
    const std::pair<std::function<void(int)>, bool> cases[] = {
        {[&](int combo) { animation.Play(Kind::Spin, 1.0f, combo); }, false},
        {[&](int combo) { animation.Play(Kind::UseItem, 1.0f, combo); }, true},
        {[&](int) { animation.PlayHold(Kind::Light); }, false},
    };
    // A second call during the same action either restarts it, and the normalised time falls, or
    // leaves it running, and the time goes on rising.
    for (const auto& [play, restarts] : cases) {
        play(1);
        Run(0.5f);
        const float before = animator.CurrentState().NormalizedTime;
        play(2);
        Step();
        EXPECT_EQ(animator.CurrentState().NormalizedTime < before, restarts);
    }
}

TEST_F(CharacterAnimationTest, WalkingOffDoesNotEndAnUpperBodyActionButDyingDoes)
{
    int steps = 0;
    animation.StepTriggered.Add(mover, [&] { ++steps; });
    // The action starts while the character stands, and only then does it begin to walk. The base
    // layer may change to Move without ending the action above it.
    animation.Play(Kind::Light, 2.0f, 0, ActionLayer::Upperbody);
    Step();
    mover.Speed = 2.0f;
    Run(1.0f);
    EXPECT_EQ(State(), AnimatorHash::Move);
    EXPECT_TRUE(IsActing());
    EXPECT_GT(steps, 1);

    animator.SetTrigger(AnimatorHash::Die);
    Run(3.0f);
    EXPECT_EQ(State(), AnimatorHash::Die);
    EXPECT_FALSE(IsActing());
}

TEST_F(CharacterAnimationTest, TheGaitFollowsTheScaledSpeedOnlyJustAfterAChange)
{
    // The model has a scale of 2, so a speed of 6 counts as 3. That is halfway between 2 and 4,
    // which makes the blend target 0.5.
    mover.Speed = 6.0f;
    Run(1.0f);
    const float blend = animator.GetFloat(AnimatorHash::MoveLerp);
    EXPECT_GT(blend, 0.4f);
    EXPECT_LT(blend, 0.48f) << "it stops short of its target, 0.5";
    // The run multiplier is 0.5, so the playback speed is 3 times a mix of 1 and 0.5. A blend of
    // 0.45 gives 3 * 0.775 = 2.325.
    EXPECT_NEAR(animator.GetFloat(AnimatorHash::MoveSpeed), 3.0f * (1.0f - 0.5f * blend), 0.001f);

    animation.OnVisibilityChanged(false);
    // The override is set while the character is hidden, so it must not reach the animator until
    // it is visible again.
    animation.SetMoveSpeedOverride(0.0f);
    Step();
    EXPECT_FALSE(animator.IsEnabled());
    EXPECT_EQ(animator.GetFloat(AnimatorHash::MoveLerp), blend);
    animation.OnVisibilityChanged(true);
    Step();
    EXPECT_EQ(animator.GetFloat(AnimatorHash::MoveSpeed), 0.0f);
}

TEST_F(CharacterAnimationTest, ACharacterPooledInMidStrideWalksInItsNextLife)
{
    mover.Speed = 2.0f;
    Step(5);
    // Speed stays at 2 across the switch, so no change of speed can prompt the animation. It has
    // to tell the animator anew that the character is moving.
    mover.GetObject().SetActive(false);
    mover.GetObject().SetActive(true);
    Step();
    EXPECT_EQ(State(), AnimatorHash::Move);
}

TEST_F(CharacterAnimationTest, SpawningAndHurtEndByThemselves)
{
    animation.PlaySpawn();
    animation.PlayHurt();
    Step(2);
    EXPECT_TRUE(animation.IsPlayingSpawn());
    EXPECT_EQ(State(2), AnimatorHash::Hurt);
    EXPECT_GE(animator.LayerWeight(1), 0.7f);

    // The first hurt is already under way. If this call restarted it, the layer would not yet be
    // back at Blank after 0.55 seconds.
    animation.PlayHurt();
    Run(0.55f);
    EXPECT_FALSE(animation.IsPlayingSpawn());
    EXPECT_EQ(State(2), AnimatorHash::Blank) << "a hurt during a hurt is dropped";
}

TEST_F(CharacterAnimationTest, WithoutAnAnimatorItSwitchesOffAndStaysHarmless)
{
    // This component has no animator at all. Play leaves the latest kind at Light, whereas
    // PlayHold records its kind even now.
    auto& bare = Make<CharacterAnimation>();
    bare.PlayHurt();
    bare.Play(Kind::Heavy, 1.0f);
    bare.Stop(true);
    EXPECT_FALSE(bare.IsEnabled());
    EXPECT_EQ(bare.LatestActionAnimation(), Kind::Light);
    bare.PlayHold(Kind::Spin);
    EXPECT_EQ(bare.LatestActionAnimation(), Kind::Spin);
}

TEST_F(CharacterAnimationTest, AnInfoInstallsItsControllerAndSwitchesTheComponent)
{
    animation.SetAnimationInfo(nullptr);
    // Takes the controller away too, so that only the info set below can bring one back.
    animator.SetController(nullptr);
    EXPECT_FALSE(animation.IsEnabled());

    animation.SetAnimationInfo(&info);
    Step();
    EXPECT_TRUE(animation.IsEnabled());
    EXPECT_EQ(State(), AnimatorHash::Idle);
}

TEST_F(CharacterAnimationTest, PausersCountAndCloseOnce)
{
    {
        auto first = animation.ProceduralAnimationsPauser();
        const auto second = animation.ProceduralAnimationsPauser();
        first.Dispose();
        // The second Dispose must do nothing. If it counted, the number of open pausers would
        // reach zero while `second` still holds one. That one closes at the end of the scope.
        first.Dispose();
        EXPECT_TRUE(animation.IsProceduralAnimationsPaused());
    }
    EXPECT_FALSE(animation.IsProceduralAnimationsPaused());
}

}  // namespace
}  // namespace battle
