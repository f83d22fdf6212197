/*
 * Checks how JSON files become assets, scene objects and components through the fields that each
 * type lists in Describe. The fixture registers the types below before it writes guard.json, which
 * the tests then load, copy, extend or lay under other files. Load returns the shared original,
 * Instantiate makes a live copy of it, and Store writes a file and loads it in one go. The last
 * two tests feed in bad files and compare the error messages.
 */
#include "engine/data/type_builder.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using support::Near;
using testing::HasSubstr;

// The values have gaps, so names and numbers can't be mixed up by position. Data must use the
// name: a 7 is refused although it is the value of Angry.
enum class Mood { Calm = 2, Angry = 7 };
ENUM_NAMES(Mood, Calm, Angry)

struct Recipe final : Asset {
    Ref<Recipe> Next;
    int Cost = 0;
    int NextCostAtLoad = 0;

    // Records what the neighbor's Cost was when the hook ran, which shows whether that asset had
    // been filled in by then.
    void OnLoad() override { NextCostAtLoad = Next ? Next->Cost : 0; }

    static void Describe(TypeBuilder<Recipe>& type)
    {
        type.Field("Next", &Recipe::Next);
        type.Field("Cost", &Recipe::Cost).Required();
    }
};

struct Order : Record {
    Ref<Transform> Target;

    static void Describe(TypeBuilder<Order>& type) { type.Field("Target", &Order::Target); }
};

// An Orders entry picks this type with "type": "Patrol"; Base takes over the fields that Order
// describes.
struct Patrol final : Order {
    float Radius = 1.0f;

    static void Describe(TypeBuilder<Patrol>& type)
    {
        type.Base<Order>();
        type.Field("Radius", &Patrol::Radius);
    }
};

struct Lamp final : Component {
    int Level = 0;

    void SetLevel(int level) { Level = level; }

    static void Describe(TypeBuilder<Lamp>& type)
    {
        type.Field("Level", &Lamp::Level);
        type.Method("SetLevel", &Lamp::SetLevel);
    }
};

struct Guard final : Component {
    float Speed = 1.0f;
    Mood Temper = Mood::Calm;
    Curve Ramp;
    Gradient Glow;
    Ref<Lamp> Light;
    Ref<Guard> Spawns;
    Ref<Recipe> Meal;
    std::vector<std::shared_ptr<Order>> Orders;
    Event<int> Alarmed;
    // Missing from Describe on purpose of the copy test: neither files nor Instantiate carry it
    // over.
    int Undescribed = 0;

    static void Describe(TypeBuilder<Guard>& type)
    {
        type.Field("Speed", &Guard::Speed);
        type.Field("Temper", &Guard::Temper);
        type.Field("Ramp", &Guard::Ramp);
        type.Field("Glow", &Guard::Glow);
        type.Field("Light", &Guard::Light);
        type.Field("Spawns", &Guard::Spawns);
        type.Field("Meal", &Guard::Meal);
        type.Field("Orders", &Guard::Orders);
        type.Field("Alarmed", &Guard::Alarmed);
    }
};

struct Shade final : Component {
    static void Describe(TypeBuilder<Shade>& type) { type.Requires<Lamp>(); }
};

// Expects only reports a missing Guard as an error, whereas the Requires in Shade adds the missing
// Lamp.
struct Badge final : Component {
    static void Describe(TypeBuilder<Badge>& type) { type.Expects<Guard>(); }
};

class DataTest : public support::EngineTest {
protected:
    DataTest() : EngineTest([](TypeRegistry& types) { types.Add<Recipe, Order, Patrol, Lamp, Guard, Shade, Badge>(); })
    {
        // In a reference, "/" starts at the root of the file and "./" at the object that holds it;
        // ":Lamp#2" picks the second Lamp there. Spawns names the very file it stands in. Of the
        // two Alarmed handlers, SetLevel receives the raised value, while SetActive has a fixed
        // argument.
        WriteAsset("guard.json", R"({
            // A guard who can call up more of his kind.
            "components": {"Guard": {
                "Speed": "Infinity", "Temper": "Angry", "Ramp": [[0, 0], [2, 10]], "Glow": [[0, "#ff0000"], [1, [0, 0, 1]]],
                "Light": "/Hand:Lamp#2", "Spawns": "guard.json", "Meal": {"type": "Recipe", "Cost": 4},
                "Orders": [{"type": "Patrol", "Radius": 3, "Target": "./Hand"}, null],
                "Alarmed": [{"target": "./Hand", "method": "SetLevel"}, {"target": "./Hat", "method": "SetActive", "argument": false}]}},
            "children": {"Hand": {"components": {"Lamp": {}, "Lamp#2": {"Level": 2}}}, "Hat": {"scale": 2}}})");
    }
};

TEST_F(DataTest, ReadsEveryKindOfField)
{
    const Guard& guard = Assets::Load<Guard>("guard.json");
    EXPECT_EQ(guard.Speed, Infinity);
    EXPECT_EQ(NameOf(guard.Temper), "Angry");
    // A quarter of the way from 0 to 10, since the second key is at time 2.
    EXPECT_FLOAT_EQ(guard.Ramp.Evaluate(0.5f), 2.5f);
    EXPECT_TRUE(Near(guard.Glow.Evaluate(0.5f), Color(0.5f, 0.0f, 0.5f)));
    EXPECT_EQ(guard.Light->Level, 2);
    EXPECT_EQ(guard.Spawns, &guard);
    EXPECT_EQ(guard.Meal->Cost, 4);
    EXPECT_EQ(dynamic_cast<Patrol&>(*guard.Orders.at(0)).Radius, 3.0f);
    EXPECT_FALSE(guard.IsCreated());
    EXPECT_EQ(&Assets::Load<Lamp>("guard.json#Hand:Lamp#2"), guard.Light.Get());
}

// Assets such as Meal stay shared between the copies, while Orders are cloned. References into the
// copied tree are turned to the matching objects in the new one, which is why raising the copy's
// event sets its own lamp to 8 and leaves the live guard's at 0.
TEST_F(DataTest, ACopyTakesDescribedFieldsAndRemapsReferences)
{
    Guard& live = Instantiate(Assets::Load<Guard>("guard.json"));
    live.Speed = 5.0f;
    live.Undescribed = 9;
    Guard& copy = Instantiate(live, {1, 2, 3}, NoRotation);

    EXPECT_EQ(copy.Speed, 5.0f);
    EXPECT_EQ(copy.Undescribed, 0);
    EXPECT_EQ(copy.Meal, live.Meal);
    EXPECT_NE(copy.Orders[0], live.Orders[0]);
    EXPECT_EQ(copy.Orders[0]->Target, copy.GetTransform().Find("Hand"));
    EXPECT_EQ(&copy.Light->GetTransform().Root(), &copy.GetTransform());

    copy.Alarmed.Raise(8);
    EXPECT_EQ(copy.GetComponentInChildren<Lamp>()->Level, 8);
    EXPECT_FALSE(copy.GetTransform().Find("Hat")->GetObject().IsActiveSelf());
    EXPECT_EQ(live.GetComponentInChildren<Lamp>()->Level, 0);
}

TEST_F(DataTest, OriginalsExtendAndNestEachOther)
{
    // Maps merge key by key, so Temper and Light survive from guard.json. The empty list replaces
    // the inherited handlers, and null takes the Hat away, leaving one child.
    WriteAsset("captain.json", R"({"extends": "guard.json", "components": {"Guard": {"Speed": 2, "Alarmed": []}},
        "children": {"Hat": null, "Hand": {"components": {"Lamp#2": {"Level": 5}}}}})");
    // The suffixes tell the two men apart within the file and are dropped from their names.
    SceneObject& post = Store(R"({"components": {"Guard": {"Light": "./Man#2/Hand:Lamp#2"}}, "children": {
        "Man#1": {"extends": "guard.json"}, "Man#2": {"extends": "captain.json", "position": [4, 0, 0]}}})");

    Guard& captain = post.GetTransform().Child(1).GetObject().RequireComponent<Guard>();
    EXPECT_EQ(captain.Name(), "Man");
    EXPECT_EQ(captain.Speed, 2.0f);
    EXPECT_EQ(captain.Temper, Mood::Angry);
    EXPECT_EQ(captain.GetTransform().ChildCount(), 1);
    EXPECT_EQ(captain.Light->Level, 5) << "a path from the root starts at the root of its own file";
    EXPECT_EQ(post.RequireComponent<Guard>().Light, captain.Light);
}

TEST_F(DataTest, AListOfBasesIsLaidOverEachOther)
{
    // The later base wins: its Level 9 replaces the 2 from guard.json in the same Hand, whose
    // reference from the Guard still holds.
    WriteAsset("bright.json", R"({"tag": "Bright", "children": {"Hand": {"components": {"Lamp#2": {"Level": 9}}}}})");
    SceneObject& post = Store(R"({"children": {"Man": {"extends": ["guard.json", "bright.json"]}}})");

    const Guard& guard = *post.GetComponentInChildren<Guard>();
    EXPECT_EQ(guard.GetObject().Tag(), "Bright");
    EXPECT_EQ(guard.Light->Level, 9);
}

TEST_F(DataTest, AssetsAreSharedMayFormCyclesAndAreWholeInTheirLoadHooks)
{
    // Both files must exist before Store loads a.json, which pulls them in. As a and b refer to
    // each other, the hooks can run only after both have their fields; otherwise one of them would
    // still see a Cost of 0.
    WriteAsset("b.json", R"({"extends": "base.json", "Next": "a.json"})");
    WriteAsset("base.json", R"({"type": "Recipe", "Cost": 2})");
    Recipe& a = Store<Recipe>("a.json", R"({"type": "Recipe", "Next": "b.json", "Cost": 1})");

    EXPECT_EQ(a.Next->Next, &a);
    EXPECT_EQ(a.Next->Name(), "b");
    EXPECT_EQ(a.NextCostAtLoad, 2);
    EXPECT_EQ(a.Next->NextCostAtLoad, 1);
}

TEST_F(DataTest, ARequiredComponentIsAddedInFront)
{
    for (SceneObject* object : {&Build(R"({"components": {"Shade": {}}})"), &Make<Shade>().GetObject()}) {
        ASSERT_EQ(object->Components().size(), 2u);
        EXPECT_EQ(object->Components()[0]->GetType().Name, "Lamp");
        EXPECT_TRUE(object->Components()[0]->IsCreated());
    }
}

// The components sit on a child called Door, so the message has to give the object's path below a
// root named after the file. Every case reuses bad.json, which works only if a failed load is not
// kept.
TEST_F(DataTest, BadDataNamesTheFileTheObjectAndTheField)
{
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Guard": {"Sped": 1}})", "Guard.Sped: Guard has no such field"},
        {R"({"Guard": {"Speed": "fast"}})", "Guard.Speed: expected a number"},
        {R"({"Guard": {"Speed": 1e300}})", "Guard.Speed: expected a number that fits"},
        {R"({"Guard": {"Temper": 7}})", "one of Calm, Angry"},
        {R"({"Lamp": {"Level": 1.5}})", "Lamp.Level: expected a whole number"},
        {R"({"Ghost": {}})", "no type \"Ghost\""},
        {R"({"Recipe": {}})", "not a component"},
        {R"({"Badge": {}})", "Badge needs a Guard"},
        {R"({"Guard": {"Light": "./Nowhere"}})", "Guard.Light: the path"},
        {R"({"Guard": {"Light": "."}})", "has no Lamp"},
        {R"({"Guard": {"Meal": "missing.json"}})", "no asset \"missing.json\""},
        {R"({"Guard": {"Meal": "a/../../secret.json"}})", "inside the assets folder"},
        {R"({"Guard": {"Meal": {"type": "Recipe"}}})", "Guard.Meal: the field \"Cost\" is required"},
        {R"({"Guard": {"Orders": [{}, {"type": "Lamp"}]}})", "Guard.Orders[1]: \"type\" must name a kind of Order"},
        {R"({"Guard": {"Alarmed": [{"target": ".", "method": "Run"}]}})", "no described method \"Run\""},
    };
    for (const auto& [components, message] : cases) {
        const std::string json = R"({"children": {"Door": {"components": )" + components + "}}}";
        const std::string error = support::ErrorOf([&] { Store("bad.json", json); });
        EXPECT_THAT(error, testing::StartsWith("bad.json: object \"bad/Door\""));
        EXPECT_THAT(error, HasSubstr(message));
    }
    EXPECT_NO_THROW(Store("bad.json", "{}")) << "a failed load leaves nothing behind";
}

TEST_F(DataTest, BrokenFilesAreRefused)
{
    WriteAsset("loop.json", R"({"children": {"Again": {"extends": "bad.json"}}})");
    // Plain references may form a cycle, but "extends" builds a new recipe in place, which would
    // hold another one inside it without end.
    WriteAsset("endless.json", R"({"type": "Recipe", "Cost": 1, "Next": {"extends": "endless.json"}})");
    const std::pair<std::string, std::string> cases[] = {
        {R"({"extends": "loop.json"})", "contains itself"},
        {R"({"components": {"Guard": {"Meal": "endless.json"}}})", "contain itself"},
        {R"({"position": [1, 2)", "parse error"},
        {R"({"tag": "a", "tag": "b"})", "twice"},
        {R"({"postion": [1, 2, 3]})", "no field \"postion\""},
        {R"({"children": {"Hat": null}})", "to take away"},
        {"[]", "expected a map"},
        {std::string(100'000, '['), "nested"},
    };
    for (const auto& testCase : cases) {
        EXPECT_THAT(support::ErrorOf([&] { Store("bad.json", testCase.first); }),
                    testing::AllOf(HasSubstr("bad.json"), HasSubstr(testCase.second)));
    }
}

}  // namespace
}  // namespace engine
