/*
 * Drives the debug panel with simulated fingers and checks the frame rate counter. ProbePanel
 * registers commands and validators, some of them faulty on purpose, and the panel turns the
 * usable commands into buttons when it is built. Problems with commands are logged at that time,
 * so the messages can be counted before the panel is ever shown. The counter is tested apart from
 * the panel, with frames of a chosen length.
 */
#include "engine/data/type_builder.h"
#include "engine/platform/application.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "library/debug/ui_debug_panel.h"
#include "library/register.h"
#include "support/engine_test.h"
#include "support/finger.h"

namespace library {
namespace {

using namespace engine;
using support::Finger;
using testing::ElementsAre;

class ProbePanel final : public UIDebugPanel {
public:
    int Coins = 0;

    static void Describe(TypeBuilder<ProbePanel>& type) { type.Base<UIDebugPanel>(); }

protected:
    void ListMethods(MethodTable& table) override
    {
        const auto nothing = [] {};
        // This is registered first, but its Order of 1 puts its button behind the others. No
        // validator is called Missing, which is logged while the button itself is still made.
        table.AddCommand("Last", nothing, {.Name = "", .Order = 1, .Validate = "Missing"});
        // A button passes no argument, so the default of 5 is what makes this command usable.
        // SetCoins has no default and gets no button.
        table.AddCommand("GiveCoins", [this](int count = 5) { Coins += count; }, {.Validate = "IsPoor"});
        table.AddCommand("SetCoins", [this](int count) { Coins = count; });
        table.AddCommand("Second", nothing, {.Name = "Other", .Validate = "CountCoins"});
        table.AddValidator("IsPoor", [this] { return Coins == 0; });
        // A validator has to return a bool. This one is reported and then ignored, so the button
        // naming it stays clickable.
        table.AddValidator("CountCoins", [this] { return Coins; });
    }
};

class DebugTest : public support::EngineTest {
protected:
    DebugTest()
        : EngineTest([](TypeRegistry& types) {
              RegisterLibrary(types);
              types.Add<ProbePanel>();
          })
    {
        // The build is fixed as a debug build before any test creates a panel.
        Application::FixDebugBuild(true);
    }

    ProbePanel& BuildPanel()
    {
        // Buttons are made after the pattern of Model. Footer stands behind it, so the order of
        // the labels also tells where the new buttons are inserted.
        return Build<ProbePanel>(R"({
            "components": {"Canvas": {}, "ProbePanel": {"_panel": "./Panel", "_modelButton": "./Panel/Model"}},
            "children": {"Panel": {"active": false, "components": {"ColumnLayout": {}}, "children": {
                "Model": {"components": {"RectTransform": {"_size": [300, 100]}, "UIImage": {}, "Button": {}},
                          "children": {"Text": {"components": {"Label": {}}}}},
                "Footer": {"components": {"Label": {"_text": "Footer"}}}}}}})");
    }
};

TEST_F(DebugTest, ExactlyFourFingersToggleThePanelOnce)
{
    const SceneObject& content = BuildPanel().GetTransform().Child(0).GetObject();
    for (int number = 0; number < 5; ++number) {
        // The fingers stay down, so their number grows from 1 to 5. The fourth opens the panel,
        // holding it for 0.05 s does not toggle again, and the fifth changes nothing.
        Finger(*this, number).Down({50, 50}).Hold(0.05f);
        EXPECT_EQ(content.IsActiveSelf(), number >= 3);
    }
    // Lifting the fifth finger makes it four once more, which counts as a new gesture and closes
    // the panel.
    Input::FeedTouchUp(4, {50, 50});
    Step();
    EXPECT_FALSE(content.IsActiveSelf());
}

TEST_F(DebugTest, CommandsBecomeSortedButtonsThatAreValidatedAfterEachClick)
{
    ProbePanel& panel = BuildPanel();
    EXPECT_EQ(CountLogged(R"(Debug method "SetCoins" has been skipped: Contains non-optional parameter(s))"), 1);
    EXPECT_EQ(CountLogged(R"(Wrong validator function name "Missing" for debug button "Last")"), 1);
    EXPECT_EQ(CountLogged(R"(return type "int" for validator "CountCoins", bool expected)"), 1);

    panel.Show();
    Step();
    // The first tap gives 5 coins. IsPoor is then false and the button is locked, so the second
    // tap adds nothing.
    for (int tap = 0; tap < 2; ++tap)
        Finger(*this).Tap(panel.GetTransform().Find("Panel/GiveCoins Button")->GetObject());
    EXPECT_EQ(panel.Coins, 5);

    std::vector<std::string> texts;
    for (const Ref<Label>& label : panel.GetComponentsInChildren<Label>())
        texts.push_back(label->Text());
    // The first text is derived from the method name GiveCoins. A given Name replaces that, even
    // when it is empty, as for Last.
    EXPECT_THAT(texts, ElementsAre("Give Coins", "Other", "", "Footer"));
    EXPECT_TRUE(panel.GetComponentsInChildren<Button>().at(1)->IsInteractable());
}

TEST_F(DebugTest, TheCounterShowsTheRealRateAndSkipsAPausedInterval)
{
    const auto& label = Build<Label>(R"({"components": {"UIFPS": {}, "Label": {}}})");
    // At half speed a counter working with scaled time would show twice the real rate.
    Time::SetScale(0.5f);
    // 59.6 is rounded up to 60, and 7.4 becomes 7, padded to two digits.
    const std::tuple<float, std::string, Color> cases[] = {
        {59.6f, "FPS: 60", Colors::White}, {20.0f, "FPS: 20", {1.0f, 0.922f, 0.016f}}, {7.4f, "FPS: 07", Colors::Red}};
    for (const auto& [rate, text, color] : cases) {
        Run(3.0f, 1.0f / rate);
        EXPECT_EQ(label.Text(), text);
        EXPECT_TRUE(support::Near(label.GetColor(), color));
    }

    // An interval with a pause in it gives no reading: half a second later the old 07 still
    // stands, and 0.6 s after that a fresh interval shows 60.
    Time::SetScale(0.0f);
    Step(2);
    Time::SetScale(1.0f);
    Run(0.5f);
    EXPECT_EQ(label.Text(), "FPS: 07");
    Run(0.6f);
    EXPECT_EQ(label.Text(), "FPS: 60");
}

}  // namespace
}  // namespace library
