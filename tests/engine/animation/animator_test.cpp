/*
 * Drives the animator through controllers written as JSON and checks the pose, the callbacks and
 * the parameters that result. WithLayers builds an object with an arm, a hand and a label, and
 * keeps it as the current animator, which the other helpers read. Tests then play, fade or trigger
 * states and advance time in tenths of a second, so that positions can be worked out by hand.
 * State behaviours and clip events both report to a Listener on the same object, whose record
 * shows what was called and in which order.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animator_controller.h"
#include "engine/data/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "support/allocation_count.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using support::ErrorOf;
using support::Near;
using testing::ElementsAre;
using testing::HasSubstr;

// States and parameters are addressed by number, and these must be made from the exact names in
// the JSON below.
constexpr int Rest = AnimationId("Rest");
constexpr int Right = AnimationId("Right");
constexpr int Up = AnimationId("Up");
constexpr int Go = AnimationId("Go");
constexpr int Flag = AnimationId("Flag");
constexpr int Amount = AnimationId("Amount");

// Collects messages from clip events and state behaviours, and can interfere from inside a
// callback.
class Listener final : public Component {
public:
    std::vector<std::string> Heard;
    // Starts as a function that does nothing, since calling an empty std::function would throw.
    std::function<void()> OnEntered = [] {};
    bool SetsFlagOnEnable = false;

    void Hear(std::string_view text) { Heard.emplace_back(text); }

    // Clip events find their method by name, so Hear has to be registered.
    static void Describe(TypeBuilder<Listener>& type) { type.Method("Hear", &Listener::Hear); }

protected:
    void OnEnable() override
    {
        if (SetsFlagOnEnable)
            RequireComponent<Animator>().SetBool(Flag, true);
    }
};

class Reporter final : public StateBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int) override
    {
        animator.RequireComponent<Listener>().Hear("enter " + NameOf(state));
        // Comes last because the callback may destroy the animator, after which nothing here may
        // touch it.
        animator.RequireComponent<Listener>().OnEntered();
    }

    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int) override
    {
        animator.RequireComponent<Listener>().Hear("exit " + NameOf(state));
    }

private:
    static std::string NameOf(const AnimatorStateInfo& state)
    {
        // Any state other than Rest and Right is reported as "Up", so tests with further states
        // should not rely on this name.
        return state.NameId == Rest ? "Rest" : state.NameId == Right ? "Right" : "Up";
    }
};

class AnimatorTest : public support::EngineTest {
protected:
    // The two types are registered first, because the JSON names them as components and
    // behaviours.
    AnimatorTest() : EngineTest([](TypeRegistry& types) { types.Add<Listener, Reporter>(); })
    {
        WriteClip("right.json",
                  R"({"Path": "Arm", "Property": "Position", "Keys": [[0, [0, 0, 0]], [1, [10, 0, 0]]]})");
        WriteClip("up.json", R"({"Path": "Arm", "Property": "Position", "Keys": [[0, [0, 4, 0]], [2, [0, 4, 0]]]})");
    }

    // The text goes inside the array brackets, so several tracks can be passed when separated by
    // commas.
    void WriteClip(std::string_view path, const std::string& tracks)
    {
        WriteAsset(path, R"({"type": "AnimationClip", "_tracks": [)" + tracks + "]}");
    }

    // The value decides a parameter's type: Flag is a bool that starts false and Amount a number
    // that starts at 1.
    static std::string Controller(const std::string& layers)
    {
        return R"({"type": "AnimatorController", "_parameters": {"Go": "Trigger", "Flag": false, "Amount": 1},
                   "_layers": [)" +
               layers + "]}";
    }

    Animator& WithLayers(const std::string& layers)
    {
        // The arm rests at z = 1, while the right and up clips both write z = 0, so the rest pose
        // can be told from either. Earlier objects stay in the scene when a test builds another.
        animator = Build<Animator>(R"({"components": {"Listener": {}, "Animator": {"_controller": )" +
                                   Controller(layers) + R"(}},
            "children": {"Arm": {"position": [0, 0, 1], "children": {"Hand": {}}},
                         "Label": {"components": {"CanvasGroup": {}}}}})");
        return *animator;
    }

    /// Rest has no clip, Right slides the arm 10 along x in a second, and Up holds it at y = 4.
    Animator& WithTransitions(const std::string& transitions = "")
    {
        return WithLayers(R"({"Behaviours": [{"type": "Reporter"}], "States": [{"Name": "Rest"},
            {"Name": "Right", "Tag": "Busy", "Clip": "right.json", "SpeedParameter": "Amount"},
            {"Name": "Up", "Clip": "up.json", "Loops": true}], "Transitions": [)" +
                          transitions + "]}");
    }

    void Tenths(int count = 1) { Step(count, 0.1f); }
    Transform& Part(std::string_view path) const { return *animator->GetTransform().Find(path); }
    Vector3 Arm() const { return Part("Arm").LocalPosition(); }
    Listener& GetListener() const { return animator->RequireComponent<Listener>(); }
    // Empties the record, so each check sees only what was heard since the one before.
    std::vector<std::string> TakeHeard() const { return std::exchange(GetListener().Heard, {}); }

    Ref<Animator> animator;
};

TEST_F(AnimatorTest, PlaysHoldsTheEndAndHandsThePropertyBack)
{
    WithTransitions().Play(Right);
    Tenths(3);
    EXPECT_TRUE(Near(Arm(), {3, 0, 0}));
    EXPECT_THAT(TakeHeard(), ElementsAre("enter Right")) << "the default state was replaced before it began";

    // An unknown state is ignored: Right plays on and, as it does not loop, holds its end at 10.
    animator->Play(AnimationId("Unknown"));
    Tenths(20);
    EXPECT_TRUE(Near(Arm(), {10, 0, 0}));

    // Playing the current state again starts it over.
    animator->Play(Right);
    Tenths();
    EXPECT_TRUE(Near(Arm(), {1, 0, 0}));

    animator->Play(Rest);
    Tenths();
    EXPECT_TRUE(Near(Arm(), {0, 0, 1}));
    // Rest animates nothing, so once the arm's own position has been given back, a value written
    // from outside must stay.
    Part("Arm").SetLocalPosition({7, 7, 7});
    Tenths();
    EXPECT_TRUE(Near(Arm(), {7, 7, 7}));
}

TEST_F(AnimatorTest, EntryComesAsAFadeBeginsAndExitAsItEnds)
{
    // A fade, unlike Play, leaves from the default state, so Rest is entered first. After a tenth
    // the arm is halfway: 0.1 of 0.4 is a quarter, and the last argument supplies the other
    // quarter.
    WithTransitions().CrossFade(Up, 0.4f, 0, 0.25f);
    Tenths();
    EXPECT_THAT(TakeHeard(), ElementsAre("enter Rest", "enter Up"));
    EXPECT_TRUE(Near(Arm(), {0, 2, 0.5f}));
    EXPECT_TRUE(animator->IsInTransition());

    Tenths(3);
    EXPECT_THAT(TakeHeard(), ElementsAre("exit Rest"));
    EXPECT_TRUE(Near(Arm(), {0, 4, 0}));
}

TEST_F(AnimatorTest, InterruptedFadesNeverJumpAndExitEveryStateOnce)
{
    // With Amount at 0 the Right state stands still, so a sudden change of the arm can only come
    // from the fades.
    WithTransitions().SetFloat(Amount, 0.0f);
    for (int i = 0; i < 12; ++i) {
        const Vector3 before = Arm();
        animator->CrossFade(std::array{Up, Right, Rest}[i % 3], 1.0f);
        // The tiny step shows the pose just after the interruption. It must continue from the
        // mixed pose of the unfinished fade and not from a state's full pose.
        Step(1, 0.001f);
        EXPECT_TRUE(Near(Arm(), before, i < 6 ? 0.01f : 0.2f)) << i;
        Tenths(3);
    }
    Tenths(10);
    EXPECT_TRUE(Near(Arm(), {0, 0, 1}));
    const std::vector<std::string> heard = TakeHeard();
    // Up is the target in rounds 0, 3, 6 and 9, hence four entries, each needing one exit.
    EXPECT_EQ(std::ranges::count(heard, "enter Up"), 4);
    EXPECT_EQ(std::ranges::count(heard, "exit Up"), 4);
}

TEST_F(AnimatorTest, TriggersWaitForTheirTransitionAndExitTimesForTheirMoment)
{
    WithTransitions(R"({"From": ["Rest"], "To": "Right", "When": ["Go", "Amount > 1.5"]},
                       {"From": ["Busy"], "To": "Up", "ExitTime": 0.9},
                       {"From": ["Up"], "To": "Rest", "When": ["!Flag"], "ExitTime": 0.5})");
    animator->SetBool(Flag, true);
    animator->SetTrigger(Go);
    // Go is set but Amount is still 1, so the transition does not fire and the trigger stays
    // pending.
    Tenths(3);
    EXPECT_EQ(animator->CurrentState().NameId, Rest);

    animator->SetFloat(Amount, 2.0f);
    Tenths(5);
    EXPECT_EQ(animator->CurrentState().NameId, Right);
    // Taking the transition uses up the trigger.
    EXPECT_FALSE(animator->GetBool(Go));

    // Up lasts 2 seconds and loops, so its exit moment comes about 1 second into each pass. Flag
    // still blocks the first one. Clearing it afterwards must not let the state leave late; it
    // waits for the moment at about 3 seconds.
    Tenths(15);
    animator->SetBool(Flag, false);
    Tenths(13);
    EXPECT_EQ(animator->CurrentState().NameId, Up) << "this pass's exit moment had gone by";
    Tenths(4);
    EXPECT_EQ(animator->CurrentState().NameId, Rest);
}

TEST_F(AnimatorTest, FromAnyStateOnlyATriggerRestartsItsOwnState)
{
    // Transitions without "From" apply in every state. Flag stays true, so if a bool could restart
    // the running state, the arm would never get as far as 4.
    WithTransitions(R"({"To": "Right", "When": ["Go"]}, {"To": "Right", "When": ["Flag"]})").SetBool(Flag, true);
    Tenths(4);
    EXPECT_TRUE(Near(Arm(), {4, 0, 0}));
    animator->SetTrigger(Go);
    Tenths();
    EXPECT_TRUE(Near(Arm(), {1, 0, 0}));
}

TEST_F(AnimatorTest, ASpeedWrittenOnEntryGovernsAtOnce)
{
    WithTransitions().SetSpeed(2.0f);
    // The speed is changed in the very update that enters the state: 0.1 seconds at 2 * 3 is 0.6
    // of the way, or x = 6. The old Amount would give 2.
    GetListener().OnEntered = [&] { animator->SetFloat(Amount, 3.0f); };
    animator->Play(Right);
    Tenths();
    EXPECT_TRUE(Near(Arm(), {6, 0, 0}));
}

TEST_F(AnimatorTest, BlendsMixPoseAndLength)
{
    // The thresholds are listed from high to low, so their order in the data must not matter.
    WithLayers(R"({"States": [{"Name": "Move", "BlendParameter": "Amount", "Blend": [
        {"Clip": "up.json", "Threshold": 2}, {"Clip": "right.json", "Threshold": 0}]}]})");
    Tenths(3);
    // Amount 1 lies midway, so lengths of 2 and 1 seconds average to 1.5. After 0.3 seconds both
    // clips are at a fifth: half of x = 2 and half of y = 4.
    EXPECT_FLOAT_EQ(animator->CurrentState().Length, 1.5f);
    EXPECT_TRUE(Near(Arm(), {1, 2, 0}));

    // Beyond the last threshold the nearest clip plays alone.
    animator->SetFloat(Amount, 9.0f);
    Tenths();
    EXPECT_TRUE(Near(Arm(), {0, 4, 0}));
}

TEST_F(AnimatorTest, LayersAreWeightedMaskedOrAddedAndShareATrigger)
{
    WriteClip("grow.json", R"({"Path": "Arm", "Property": "Scale", "Keys": [[0, 3]]},
                              {"Path": "Arm/Hand", "Property": "Scale", "Keys": [[0, 3]]})");
    WriteClip("nudge.json", R"({"Path": "Arm", "Property": "Position", "Keys": [[0, [5, 5, 5]], [0.1, [6, 5, 5]]]},
                               {"Path": "Arm", "Property": "Rotation", "Keys": [[0, [0, 30, 0]], [0.1, [0, 70, 0]]]})");
    WithLayers(R"({"States": [{"Name": "Up", "Clip": "up.json"}]},
        {"Weight": 0.5, "Mask": ["Arm/Hand"], "States": [{"Name": "Rest"}, {"Name": "On", "Clip": "grow.json"}],
         "Transitions": [{"To": "On", "When": ["Go"]}]},
        {"IsAdditive": true, "States": [{"Name": "Rest"}, {"Name": "On", "Clip": "nudge.json"}],
         "Transitions": [{"To": "On", "When": ["Go"]}]})");
    // One trigger has to start the transitions of two layers, so the first layer to use it must
    // not take it from the other.
    animator->SetTrigger(Go);
    Tenths(2);
    EXPECT_TRUE(Near(Part("Arm").LocalScale(), {1, 1, 1}));
    // The mask admits only the hand, and half the weight puts it midway between its own scale of 1
    // and the clip's 3.
    EXPECT_TRUE(Near(Part("Arm/Hand").LocalScale(), {2, 2, 2}));
    // An additive clip counts from its first key: (6, 5, 5) less (5, 5, 5) adds 1 to x, and 70
    // less 30 adds 40 degrees.
    EXPECT_TRUE(Near(Arm(), {1, 4, 0}));
    EXPECT_NEAR(Part("Arm").LocalEulerAngles().y, 40.0f, 0.01f);

    animator->SetLayerWeight(2, 0.5f);
    Tenths();
    EXPECT_TRUE(Near(Arm(), {0.5f, 4, 0}));
    EXPECT_NEAR(Part("Arm").LocalEulerAngles().y, 20.0f, 0.01f);
}

TEST_F(AnimatorTest, KeysEaseTurnPastAHalfTurnAndFadeAlpha)
{
    WriteClip("popup.json", R"({"Path": "Arm", "Property": "Rotation", "Keys": [[0, [0, 0, 0]], [1, [0, 360, 0]]]},
                               {"Path": "Label", "Property": "Alpha", "Keys": [[0, 1], [1, 0, "InQuad"]]})");
    WithLayers(R"({"States": [{"Name": "Show", "Clip": "popup.json"}]})");
    Tenths(6);
    // Six tenths of a full turn is 216 degrees. Taking the shortest way between the keys would
    // give no turn, since 0 and 360 are the same direction.
    EXPECT_NEAR(Part("Arm").LocalEulerAngles().y, 216.0f, 0.01f);
    // The ease squares the progress: 1 - 0.6 * 0.6 = 0.64.
    EXPECT_NEAR(Part("Label").GetObject().RequireComponent<CanvasGroup>().Alpha(), 0.64f, 0.001f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtAnyFrameRate)
{
    // A frame of 0.3 seconds is longer than the whole clip, so one update has to fire events from
    // two passes, in order.
    for (float frameTime : {0.007f, 0.3f}) {
        WithLayers(R"({"States": [{"Name": "Loop", "Loops": true, "Clip": {"type": "AnimationClip", "_length": 0.25,
            "_events": [{"Time": 0, "Method": "Hear", "Argument": "a"},
                        {"Time": 0.2, "Method": "Hear", "Argument": "b"}]}}]})");
        Run(0.59f, frameTime);
        // "a" falls at 0, 0.25 and 0.5 and "b" at 0.2 and 0.45. The next "b" at 0.7 is beyond
        // either run.
        EXPECT_THAT(TakeHeard(), ElementsAre("a", "b", "a", "b", "a")) << frameTime;
    }

    WithLayers(R"({"States": [{"Name": "Once", "Events": [{"Time": 0.5, "Method": "Missing"},
                                                          {"Time": 1, "Method": "Hear", "Argument": "end"}]}]})");
    Tenths(30);
    // A method that does not exist is reported as an error, and the later event still fires.
    ExpectError("Missing");
    EXPECT_THAT(TakeHeard(), ElementsAre("end"));
}

TEST_F(AnimatorTest, DisablingFreezesAndDeactivatingResets)
{
    // The reset must not depend on whether the animator was enabled while its object was inactive.
    for (bool isEnabledWhilePooled : {true, false}) {
        WithTransitions().Play(Right);
        animator->SetFloat(Amount, 2.0f);
        Tenths();
        animator->SetEnabled(false);
        Tenths(3);
        animator->SetEnabled(true);
        Tenths();
        // Amount 2 doubles the speed, so two running tenths give x = 4, and the three disabled
        // ones add nothing.
        EXPECT_TRUE(Near(Arm(), {4, 0, 0}));

        TakeHeard();
        animator->SetEnabled(isEnabledWhilePooled);
        animator->GetObject().SetActive(false);
        // Set while the object is inactive, this trigger must be gone afterwards, whereas the flag
        // that the listener sets during activation must survive.
        animator->SetTrigger(Go);
        GetListener().SetsFlagOnEnable = true;
        animator->GetObject().SetActive(true);
        animator->SetEnabled(true);
        // The rest pose is back before any frame has run, so the old pose is never visible on a
        // reused object.
        EXPECT_TRUE(Near(Arm(), {0, 0, 1}));

        Tenths();
        EXPECT_THAT(TakeHeard(), ElementsAre("enter Rest"));
        EXPECT_EQ(animator->GetFloat(Amount), 1.0f);
        EXPECT_FALSE(animator->GetBool(Go));
        EXPECT_TRUE(animator->GetBool(Flag));
    }
}

TEST_F(AnimatorTest, ACallbackMayDeactivateRebindOrDestroyItsAnimator)
{
    const std::function<void()> actions[] = {
        [&] { animator->GetObject().SetActive(false); },
        [&] { animator->SetController(nullptr); },
        [&] { DestroyNow(*animator); },
    };
    for (const std::function<void()>& action : actions) {
        WithTransitions().Play(Right);
        // Taken beforehand because Part goes through the animator, which one of the actions
        // destroys. The arm belongs to another object and lives on.
        const Transform& arm = Part("Arm");
        GetListener().OnEntered = action;
        Tenths(2);
        EXPECT_TRUE(Near(arm.LocalPosition(), {0, 0, 1}));
    }
}

TEST_F(AnimatorTest, UpdateModesFollowTheirClocks)
{
    const std::pair<AnimatorUpdateMode, float> cases[] = {{AnimatorUpdateMode::Normal, 2.5f},
                                                          {AnimatorUpdateMode::Physics, 2.4f},
                                                          {AnimatorUpdateMode::UnscaledTime, 5.0f}};
    // At half scale, five tenths are 0.25 scaled seconds. The tolerance absorbs uneven physics
    // updates but still separates 2.5 from the unscaled 5.
    Time::SetScale(0.5f);
    for (const auto& [mode, x] : cases) {
        WithTransitions().SetUpdateMode(mode);
        animator->Play(Right);
        Tenths(5);
        EXPECT_NEAR(Arm().x, x, 0.21f) << NameOf(mode);
    }
}

TEST_F(AnimatorTest, BadDataIsRefusedWithItsName)
{
    const std::pair<std::string, std::string> cases[] = {
        {R"({"States": [{"Name": "A"}], "Transitions": [{"To": "Nowhere", "ExitTime": 1}]})", "Nowhere"},
        {R"({"States": [{"Name": "A"}], "Transitions": [{"From": ["Typo"], "To": "A", "ExitTime": 1}]})", "Typo"},
        {R"({"States": [{"Name": "A"}], "Transitions": [{"To": "A", "When": ["Unset"]}]})", "Unset"},
        {R"({"States": [{"Name": "A"}], "Transitions": [{"To": "A", "When": ["Amount >= 1"]}]})", "Amount >= 1"},
        {R"({"States": [{"Name": "Twin"}, {"Name": "Twin"}]})", "Twin"},
        {R"({"States": [{"Name": "A", "ModelClip": "Dance"}]})", "Dance"},
        {R"({"States": [{"Name": "A", "Clip": {"type": "AnimationClip",
             "_tracks": [{"Path": "Tail", "Property": "Scale", "Keys": [[0, 1]]}]}}]})",
         "Tail"},
    };
    for (const auto& [layer, name] : cases)
        EXPECT_THAT(ErrorOf([&] { WithLayers(layer); }), HasSubstr(name));
    // Runs a frame after the failures, to show that a refused animator leaves nothing behind that
    // breaks the update.
    Tenths();
}

TEST_F(AnimatorTest, RunningAllocatesNothing)
{
    WithLayers(R"({"States": [{"Name": "Right", "Clip": "right.json"}, {"Name": "Up", "Clip": "up.json"}],
                   "Transitions": [{"To": "Up", "When": ["Go"], "Duration": 0.5}]})");
    const auto churn = [&] {
        // Fades last 0.5 seconds but are replaced every 0.1, so interrupted fades are covered too.
        // UpdateAll is called directly to leave the rest of the frame out of the count.
        for (int i = 0; i < 20; ++i) {
            i % 2 == 0 ? animator->SetTrigger(Go) : animator->CrossFade(Right, 0.5f);
            Animator::UpdateAll(AnimatorUpdateMode::Normal, 0.1f);
        }
    };
    EXPECT_EQ(support::CountAllocations(churn), 0);
}

}  // namespace
}  // namespace engine
