/*
 * Builds small objects from JSON, runs them for a set time and checks what the animation helpers
 * did to them. Event calls end in a Receiver on the same object, which records them as text. The
 * other tests read the transform, the material or the enabled state of an animator. Their run
 * lengths are chosen around the durations in the data, so changing one means working out the other
 * again.
 */
#include "engine/animation/animator.h"
#include "engine/data/type_builder.h"
#include "engine/ui/graphic.h"
#include "library/animations/animation_event_utils.h"
#include "library/animations/material_property_animator.h"
#include "library/register.h"
#include "support/engine_test.h"

namespace library {
namespace {

using namespace engine;
using support::Near;
using testing::ElementsAre;

// Turns the argument of each call into text, so that calls with numbers, texts and objects can be
// compared in one list that also shows their order.
class Receiver final : public Component {
public:
    std::vector<std::string> Received;

    void TakeNumber(int number) { Received.push_back(std::to_string(number)); }
    void TakeText(std::string_view text) { Received.emplace_back(text); }
    void TakeObject(SceneObject& object) { Received.push_back(object.Name()); }

    // Events in the data name their method as a string, so a method can be called from there only
    // under a name registered here.
    static void Describe(TypeBuilder<Receiver>& type)
    {
        type.Method("TakeNumber", &Receiver::TakeNumber);
        type.Method("TakeText", &Receiver::TakeText);
        type.Method("TakeObject", &Receiver::TakeObject);
    }
};

class AnimationHelpersTest : public support::EngineTest {
protected:
    AnimationHelpersTest() : EngineTest(Register) {}

    static void Register(TypeRegistry& types)
    {
        // The test data name components by type, so Receiver has to be registered next to the
        // types of the library.
        RegisterLibrary(types);
        types.Add<Receiver>();
    }

    // Pastes the given fields into the component's data. The target "." in an event means this
    // same object and so reaches the Receiver; Hat is a child for object references to find.
    AnimationEventUtils& Utils(const std::string& fields)
    {
        return Build<AnimationEventUtils>(R"({"children": {"Hat": {}},
            "components": {"Receiver": {}, "AnimationEventUtils": {)" +
                                          fields + "}}}");
    }

    /// Leaves its first state for the one with the behaviour after a tenth of a second.
    Animator& AnimatorWith(const std::string& behaviour, const std::string& mode = "Normal")
    {
        return Build<Animator>(R"({"components": {"Animator": {"_updateMode": ")" + mode + R"(", "_controller": {
            "type": "AnimatorController", "_layers": [{
                "States": [{"Name": "A"}, {"Name": "B", "Behaviours": [)" +
                               behaviour + R"(]}],
                "Transitions": [{"From": ["A"], "To": "B", "ExitTime": 0.1}]}]}}}})");
    }
};

TEST_F(AnimationHelpersTest, EntriesChooseBetweenTheirOwnAndTheGlobalDatum)
{
    const std::string event = R"("Event": [{"target": ".", "method": "TakeNumber"}])";
    const std::string plain = R"({"Data": 1, )" + event + "}";
    const std::string different = R"({"Data": 2, "UseDifferentData": true, )" + event + "}";
    // A lone entry gets the global 9, even though it asks for different data and the global flag
    // is off. With two entries and the flag off, both use their own datum, 1 and 2. With the flag
    // on, the plain entry gets 9 and the one with UseDifferentData keeps its 2.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"("_intEvents": [)" + different + "]", {"9"}},
        {R"("_intEvents": [)" + plain + "," + different + "]", {"1", "2"}},
        {R"("_useGlobalIntData": true, "_intEvents": [)" + plain + "," + different + "]", {"9", "2"}},
    };
    for (const auto& [fields, expected] : cases) {
        // A new object for each case starts with an empty list of received calls.
        AnimationEventUtils& utils = Utils(R"("_globalIntData": 9, )" + fields);
        utils.InvokeAllIntEvents();
        EXPECT_EQ(utils.RequireComponent<Receiver>().Received, expected) << fields;
    }
}

TEST_F(AnimationHelpersTest, PassesTextsAndObjectsAndOnlyLogsABadIndex)
{
    // The entries of _events are themselves lists of calls, and each call carries its own
    // argument. The lone string and object entries have no datum and take the global one; the path
    // to Hat is resolved to the child before the call.
    AnimationEventUtils& utils = Utils(R"(
        "_events": [[{"target": ".", "method": "TakeNumber", "argument": 4}]],
        "_globalStringData": "hello", "_stringEvents": [{"Event": [{"target": ".", "method": "TakeText"}]}],
        "_globalObjectData": "./Hat", "_objectEvents": [{"Event": [{"target": ".", "method": "TakeObject"}]}])");
    // The single event has index 0, so 5 is out of range: an error is logged and no method is
    // called, as the received list confirms.
    utils.InvokeEventAt(5);
    ExpectError("index");
    utils.InvokeAllEvents();
    utils.InvokeStringEventAt(0);
    utils.InvokeObjectEventAt(0);
    EXPECT_THAT(utils.RequireComponent<Receiver>().Received, ElementsAre("4", "hello", "Hat"));
}

TEST_F(AnimationHelpersTest, AutoRotateTurnsAboutTheObjectsOwnAxes)
{
    // The tilt of 90 degrees about x lays the object's up axis along world forward. Ten steps of
    // 0.1 s at 90 degrees per second make a quarter turn about that axis, which leaves up alone
    // and brings forward to world right. A turn about the world's y axis would have carried up to
    // the right instead.
    const SceneObject& top =
        Build(R"({"rotation": [90, 0, 0], "components": {"AutoRotate": {"RotationSpeed": [0, 90, 0]}}})");
    Step(10, 0.1f);
    EXPECT_TRUE(Near(top.GetTransform().Up(), Vectors::Forward));
    EXPECT_TRUE(Near(top.GetTransform().Forward(), Vectors::Right));
}

TEST_F(AnimationHelpersTest, APropertyFadesOnTheImagesOwnMaterialAndEndsExactly)
{
    auto& fader =
        Build<MaterialPropertyAnimator>(R"({"components": {"UIImage": {"_material": "materials/particle.json"},
        "MaterialPropertyAnimator": {"_propertyName": "_Intensity"}}})");
    const PropertyId intensity("_Intensity");
    const Material& material = fader.RequireComponent<Graphic>().GetMaterial();
    EXPECT_FALSE(fader.IsEnabled());

    // The value starts at 1 and is 0.5 after half a second. At that steady pace 0.25 is reached
    // after 0.75 s, within the eighth step. The end is compared exactly, because a step that would
    // overshoot has to land on the target itself.
    fader.FadeFloat(0.25f);
    Step(5, 0.1f);
    EXPECT_NEAR(material.GetFloat(intensity), 0.5f, 0.001f);
    Step(3, 0.1f);
    EXPECT_EQ(material.GetFloat(intensity), 0.25f);
    EXPECT_FALSE(fader.IsEnabled());
    // The asset keeps its 1, so the fade worked on a copy belonging to this image and leaves other
    // users of the file unchanged.
    EXPECT_EQ(Assets::Load<Material>("materials/particle.json").GetFloat(intensity), 1.0f);
}

TEST_F(AnimationHelpersTest, StatesCanPauseTheAnimatorOrDeactivateItsObject)
{
    // Without a duration there is no return: this animator is still disabled at the very end.
    const Animator& forGood = AnimatorWith(R"({"type": "SetDisableStateMachine"})");
    const Animator& scaled = AnimatorWith(R"({"type": "SetDisableStateMachine", "_durationMinMax": 2})");
    // Two numbers give a range for the length of the pause. With UnscaledTime the pause runs on
    // while the time scale is 0.
    const Animator& unscaled =
        AnimatorWith(R"({"type": "SetDisableStateMachine", "_durationMinMax": [1, 1.5]})", "UnscaledTime");
    const Animator& vanishing = AnimatorWith(R"({"type": "SetInactiveStateMachine"})");
    Animator& doomed = AnimatorWith(R"({"type": "SetDisableStateMachine", "_durationMinMax": 1})");
    // Half a second is past the change of state at 0.1 s and short of the shortest pause, 1 s.
    Run(0.5f);
    EXPECT_FALSE(scaled.IsEnabled() || unscaled.IsEnabled() || vanishing.GetObject().IsActiveSelf());

    // The pause of this animator is still running, so its end must cope with an object that is
    // gone.
    Destroy(doomed.GetObject());
    // 3 s of stopped time outlast the longest unscaled pause, 1.5 s. The scaled pause of 2 s has
    // used about 0.4 s and stands still; the remaining 1.6 s fit into the last run of 2 s.
    Time::SetScale(0.0f);
    Run(3.0f);
    EXPECT_TRUE(unscaled.IsEnabled());
    EXPECT_FALSE(scaled.IsEnabled());

    Time::SetScale(1.0f);
    Run(2.0f);
    EXPECT_TRUE(scaled.IsEnabled());
    EXPECT_FALSE(forGood.IsEnabled());
}

}  // namespace
}  // namespace library
