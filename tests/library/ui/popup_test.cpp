/*
 * Follows a popup through showing, shown, hiding and hidden by logging its hooks in order, and
 * checks how calls that arrive in the middle of a transition are treated. The popup and its
 * content both start inactive under a canvas. Transitions need frames to finish, so the tests let
 * time pass between a call and the state they expect.
 */
#include "engine/data/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "library/register.h"
#include "library/ui/ui_popup.h"
#include "support/engine_test.h"

namespace library {
namespace {

using namespace engine;
using State = UIPopup::DisplayStateType;

class SpyPopup final : public UIPopup {
public:
    // Hook names in the order of their calls, each followed by a space, so one comparison checks
    // both order and number.
    std::string Hooks;

    static void Describe(TypeBuilder<SpyPopup>& type) { type.Base<UIPopup>(); }

protected:
    void OnShowing() override { Hooks += "showing "; }
    void OnShown() override { Hooks += "shown "; }
    void OnHiding() override { Hooks += "hiding "; }
    void OnHidden() override { Hooks += "hidden "; }
};

class PopupTest : public support::EngineTest {
protected:
    PopupTest()
        : EngineTest([](TypeRegistry& types) {
              RegisterLibrary(types);
              types.Add<SpyPopup>();
          })
    {
    }

    // The search has to include inactive objects, since the popup starts switched off. _content
    // below is found through _popup and so must stay declared after it.
    Ref<SpyPopup> _popup = Build(R"({"components": {"Canvas": {}}, "children": {"Popup": {"active": false,
        "components": {"RectTransform": {"_size": [100, 100]}, "SpyPopup": {"_content": "./Content", "_forceFullscreen": true}},
        "children": {"Content": {"active": false, "components": {"CanvasGroup": {}}}}}}})")
                               .GetComponentInChildren<SpyPopup>(Search::IncludeInactive);
    Ref<CanvasGroup> _content = _popup->GetComponentInChildren<CanvasGroup>(Search::IncludeInactive);
};

TEST_F(PopupTest, ShowsAndHidesWhileTheGameIsPaused)
{
    // With the time scale at 0, the fades can finish only if they run on unscaled time.
    Time::SetScale(0.0f);
    // Hiding a popup that is already hidden calls no hooks, as the log at the end shows.
    _popup->Hide();
    _popup->Show();
    EXPECT_EQ(_content->Alpha(), 0.0f);
    // _forceFullscreen replaces the 100 x 100 from the JSON with the size of the screen.
    EXPECT_EQ(_popup->RequireComponent<RectTransform>().Size(), Vector2(1080, 1920));
    Run(0.2f);
    EXPECT_EQ(_content->Alpha(), 1.0f);
    EXPECT_EQ(_content->GetTransform().LocalScale(), Vectors::One);

    _popup->Hide();
    // A show during the hide is ignored, not queued: the log ends with "hidden" and the content
    // stays off.
    _popup->Show();
    Run(0.2f);
    EXPECT_EQ(_popup->Hooks, "showing shown hiding hidden ");
    EXPECT_FALSE(_content->GetObject().IsActiveSelf());
    EXPECT_TRUE(_popup->GetObject().IsActiveSelf());
}

TEST_F(PopupTest, AHideDuringTheShowPassesThroughShown)
{
    _popup->Show();
    Step(3);
    _popup->Hide();
    Run(0.3f);
    // OnHiding comes at once, but the show still runs to its end, so "shown" follows "hiding"
    // before the popup hides.
    EXPECT_EQ(_popup->Hooks, "showing hiding shown hidden ");
    EXPECT_EQ(_content->Alpha(), 0.0f);
}

TEST_F(PopupTest, AHideThatOutlivesTheContentDoesNotSpoilTheNextShow)
{
    _popup->Show();
    Run(0.2f);
    _popup->HideInstant();
    EXPECT_EQ(_popup->DisplayState(), State::Hidden);
    // Gives anything the instant hide may have left running some frames to act, before the next
    // show begins.
    Step(3);
    _popup->Show();
    Run(0.3f);
    EXPECT_EQ(_popup->Hooks, "showing shown hiding hidden showing shown ");
    EXPECT_TRUE(_content->GetObject().IsActiveSelf());
}

TEST_F(PopupTest, WaitsEndAtTheirStateAndAreDroppedWithThePopup)
{
    // A popup that is hidden already has no hiding to wait for. The same wait started after Show,
    // below, lasts until Hide is called.
    EXPECT_TRUE(_popup->WaitForHidingAsync().IsDone());
    _popup->Show();
    const Async<> shown = _popup->WaitForShownAsync();
    const RoutineHandle hiding = Routines::Start(_popup->WaitForHidingCoroutine());
    const RoutineHandle hidden = Routines::Start(_popup->WaitForHiddenCoroutine());
    Step(3);
    EXPECT_FALSE(shown.IsDone());
    Run(0.2f);
    EXPECT_TRUE(shown.IsDone());
    EXPECT_TRUE(hiding.IsRunning());

    _popup->Hide();
    const Async<> shownAgain = _popup->WaitForShownAsync();
    Step(2);
    // Hiding has begun but not ended, so only the wait for hiding is over.
    EXPECT_FALSE(hiding.IsRunning());
    EXPECT_TRUE(hidden.IsRunning());

    DestroyNow(_popup->GetObject());
    Step(2);
    EXPECT_FALSE(hidden.IsRunning());
    // The wait is dropped, not completed: code that awaits it must not go on as if the popup had
    // been shown.
    EXPECT_FALSE(shownAgain.IsDone());
}

}  // namespace
}  // namespace library
