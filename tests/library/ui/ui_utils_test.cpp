/*
 * Checks a helper that lays a blocker over the whole screen and one that fills a list with copies
 * of a model row. The fixture builds one canvas with a list that holds a header and the model.
 * Replaced copies and unwanted siblings go away only with the next step, so the tests step before
 * they count children.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/pointers.h"
#include "library/register.h"
#include "library/ui/ui_utils.h"
#include "support/engine_test.h"

namespace library {
namespace {

using namespace engine;
using testing::ElementsAre;

class UIUtilsTest : public support::EngineTest {
protected:
    UIUtilsTest() : EngineTest(RegisterLibrary) {}

    // Leaves out inactive children, which is how the hidden model drops out of the results.
    std::vector<std::string> ShownChildren() const
    {
        std::vector<std::string> names;
        for (const Transform* child : _list->Children()) {
            if (child->GetObject().IsActiveSelf())
                names.push_back(child->GetObject().Name());
        }
        return names;
    }

    Ref<Transform> _root = Build(R"({"components": {"Canvas": {}}, "children": {"List": {
        "components": {"RectTransform": {"_size": [100, 100]}, "Button": {}, "UIImage": {},
                       "Canvas": {"_overridesSorting": true, "_sortingLayer": 2, "_sortingOrder": 500}},
        "children": {"Header": {}, "Row": {"children": {"Text": {"components": {"Label": {}}}}}}}}})")
                               .GetTransform();
    // These fields are built from one another, so their order of declaration matters.
    Ref<Transform> _list = _root->Find("List");
    Ref<Transform> _model = _list->Find("Row");
    // This part lies outside the model and _label inside it, so the two show how RefreshList
    // treats each kind.
    Button* _outside = _list->GetObject().GetComponent<Button>();
    Label* _label = _model->GetObject().GetComponentInChildren<Label>();
};

TEST_F(UIUtilsTest, ABlockerCoversTheScreenOnItsTargetsLayer)
{
    SceneObject& blocker = UIUtils::CreateBlocker(*_label);
    Step();
    // The blocker goes under the root canvas, although its target is a label deep inside the list.
    EXPECT_EQ(blocker.GetTransform().Parent(), _root.Get());
    for (const Vector2& point : {Vector2(1, 1), Vector2(540, 960), Vector2(1079, 1919)})
        EXPECT_EQ(Pointers::HitTest(point), blocker.GetComponent<Graphic>());

    blocker.SetActive(false);
    // The list was under this point all along, so it was the blocker that took the hits above.
    EXPECT_EQ(Pointers::HitTest({540, 960})->Name(), "List");
}

TEST_F(UIUtilsTest, EachCopyIsFilledThroughItsOwnPartsWhileHidden)
{
    const auto fill = [&](Button* button, Label* label, const std::string& item, int index) {
        // A part outside the model is handed on as it is, while the label is replaced by the one
        // in the copy.
        EXPECT_EQ(button, _outside);
        // Filling happens before the copy is shown, so a half-filled row is never seen.
        EXPECT_FALSE(label->GetObject().IsActiveInHierarchy());
        label->SetText(fmt::format("{} {}", item, index));
    };
    UIUtils::RefreshList(*_model, std::vector<std::string>{"a", "b"}, _outside, _label, fill);
    Step();

    EXPECT_THAT(ShownChildren(), ElementsAre("Row 1", "Row 2"));
    // Names count from 1 and the index from 0, so "Row 2" holds item "b" with index 1.
    EXPECT_EQ(_list->Find("Row 2/Text")->GetObject().RequireComponent<Label>().Text(), "b 1");
    EXPECT_EQ(_label->Text(), "");
    // Only copies carry this mark. If the model had it, a refresh could take the model for an old
    // copy.
    EXPECT_FALSE(_model->GetObject().GetComponent<UIUtils::UIUtilsItem>());
}

TEST_F(UIUtilsTest, ARefreshReplacesEarlierCopiesAndMaySpareOtherSiblings)
{
    UIUtils::RefreshList(*_model, std::vector{1, 2, 3}, _outside, _label, {}, true);
    // The last argument spares siblings that are not copies. The three rows of the first call go,
    // the header stays, and the names start at 1 again. An empty fill is allowed.
    UIUtils::RefreshList(*_model, std::vector{1}, _outside, _label, {}, true);
    Step();
    EXPECT_THAT(ShownChildren(), ElementsAre("Header", "Row 1"));

    UIUtils::RefreshList(*_model, std::vector<int>{}, _outside, _label);
    Step();
    // An empty list leaves only the model. By default the header is removed as well.
    EXPECT_EQ(_list->ChildCount(), 1);
}

}  // namespace
}  // namespace library
