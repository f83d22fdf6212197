/*
 * Creates a transparent blocker over the root canvas, and refills lists by cloning a model object.
 * A refresh clears the model's siblings, hides the model, clones it, and then fills and activates
 * the copies. The marker component left on the copies lets a later refresh tell them from other
 * siblings.
 */
#include "library/ui/ui_utils.h"

#include "engine/data/type_builder.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"

namespace library::UIUtils {

using namespace engine;

namespace {

void DestroySiblings(const Transform& model, bool instancesOnly)
{
    // Walked backwards, so that a child leaving the list does not shift those still to be visited.
    // With instancesOnly, siblings without the marker survive.
    for (const Transform* sibling : model.Parent()->Children() | std::views::reverse) {
        if (sibling != &model && (!instancesOnly || sibling->GetObject().GetComponent<UIUtilsItem>()))
            Destroy(sibling->GetObject());
    }
}

}  // namespace

void UIUtilsItem::Describe(TypeBuilder<UIUtilsItem>& type)
{
    type.Field("Objects", &UIUtilsItem::Objects);
}

SceneObject& CreateBlocker(const Component& target)
{
    const Canvas& targetCanvas = Canvas::Above(target.GetTransform());
    // Parented to the root canvas to span all of it, but given the sorting layer of the target's
    // nearest canvas.
    SceneObject& blocker = SceneObject::Create("Blocker", &targetCanvas.RootCanvas().GetTransform());
    blocker.AddComponent<RectTransform>().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});

    auto& canvas = blocker.AddComponent<Canvas>();
    canvas.SetOverridesSorting(true);
    canvas.SetSortingLayer(targetCanvas.SortingLayer());
    canvas.SetSortingOrder(BlockerSortingOrder);
    blocker.AddComponent<UIImage>().SetColor(Colors::Clear);
    return blocker;
}

void detail::RefreshList(Transform& model, int count, const Fill& fill, bool destroyInstancesOnly,
                         std::vector<Ref<Object>> references)
{
    if (!model.Parent())
        Fail("The list model {} has no parent", model.GetObject().Name());
    DestroySiblings(model, destroyInstancesOnly);
    // Switched off before the cloning, so that the copies start inactive and wake up after they
    // have been filled.
    model.GetObject().SetActive(false);

    auto& marker = model.GetObject().AddComponent<UIUtilsItem>();
    marker.Objects = std::move(references);
    std::vector<Ref<UIUtilsItem>> copies;
    for (int i = 0; i < count; ++i) {
        copies.emplace_back(Instantiate(marker, model.Parent()));
        // Names count from 1, while fill gets an index from 0: the copy "Row 1" is index 0.
        copies.back()->GetObject().SetName(fmt::format("{} {}", marker.Name(), i + 1));
    }
    // A marker left on the model would make an instances-only refresh of another model under the
    // same parent take it for a copy.
    Destroy(marker);

    // Starts when all copies exist. A count of 0 makes none and leaves the list cleared.
    for (int i = 0; i < count; ++i) {
        fill(*copies[i], i);
        copies[i]->GetObject().SetActive(true);
    }
}

}  // namespace library::UIUtils
