/*
 * Keeps a per-engine queue of layout roots and lays out the trees below them. Invalidate climbs
 * from a changed rectangle through the enabled groups above it and queues the topmost one; Update
 * drains the queue, fitting sizes from the leaves up and then placing children from the root down,
 * one axis after the other. Other trees may be queued meanwhile, so Update works in rounds.
 */
#include "engine/ui/layout.h"

#include "engine/core/per_engine.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_item.h"

#include <algorithm>

namespace engine::Layout {
namespace {

// Laying one tree out may resize another. What has not settled after this many rounds waits for the next frame.
constexpr int MaxRounds = 16;

struct State {
    std::vector<Ref<const RectTransform>> Pending;
    Ref<const RectTransform> Running;
};

template <class Part>
Part* EnabledPart(const Component& beside)
{
    Part* part = beside.GetComponent<Part>();
    return part && part->IsEnabled() ? part : nullptr;
}

void ForActiveChildren(const RectTransform& rect, int axis, void (*visit)(const RectTransform&, int))
{
    for (const Transform* child : rect.GetTransform().Children()) {
        const auto* childRect = child->GetObject().GetComponent<RectTransform>();
        if (childRect && child->GetObject().IsActiveSelf())
            visit(*childRect, axis);
    }
}

// Children go first, so that a fitter measures children that already have their fitted size. The
// walk goes no deeper than an object without an enabled group.
void FitUpwards(const RectTransform& rect, int axis)
{
    if (EnabledPart<LayoutGroup>(rect))
        ForActiveChildren(rect, axis, FitUpwards);
    if (auto* fitter = EnabledPart<ContentSizeFitter>(rect))
        fitter->Fit(axis);
}

void ArrangeDownwards(const RectTransform& rect, int axis)
{
    if (auto* group = EnabledPart<LayoutGroup>(rect)) {
        group->Arrange(axis);
        ForActiveChildren(rect, axis, ArrangeDownwards);
    }
}

}  // namespace

void Invalidate(const RectTransform& rect)
{
    if (!rect.GetObject().IsActiveInHierarchy())
        return;

    const RectTransform* root = &rect;
    while (root->ParentRect() && EnabledPart<LayoutGroup>(*root->ParentRect()))
        root = root->ParentRect();
    if (!EnabledPart<LayoutGroup>(*root) && !EnabledPart<ContentSizeFitter>(*root))
        return;

    State& state = PerEngine<State>();
    // Arranging resizes children, whose Invalidate climbs back to this same root; queueing it
    // again would run the same layout once more in the next round.
    if (state.Running != root && std::ranges::count(state.Pending, Ref(root)) == 0)
        state.Pending.emplace_back(root);
}

void Update()
{
    State& state = PerEngine<State>();
    for (int round = 0; round < MaxRounds && !state.Pending.empty(); ++round) {
        // The list is swapped out first, because laying out may append to Pending.
        for (const Ref<const RectTransform>& root : std::exchange(state.Pending, {})) {
            if (!root || !root->GetObject().IsActiveInHierarchy())
                continue;
            state.Running = root;
            // Width goes first: a grid's height can follow from how many columns fit its settled
            // width.
            for (int axis = 0; axis < 2; ++axis) {
                FitUpwards(*root, axis);
                ArrangeDownwards(*root, axis);
            }
            state.Running.Reset();
        }
    }
}

float PreferredLength(const RectTransform& rect, int axis)
{
    // Judged per axis: a preferred size of (200, -1) answers 200 for the width and leaves the
    // height to the group or graphic.
    if (const auto* item = EnabledPart<LayoutItem>(rect); item && item->PreferredSize()[axis] >= 0.0f)
        return item->PreferredSize()[axis];
    if (const auto* group = EnabledPart<LayoutGroup>(rect))
        return group->PreferredLength(axis);
    const auto* graphic = EnabledPart<Graphic>(rect);
    return graphic ? graphic->PreferredLength(axis) : 0.0f;
}

}  // namespace engine::Layout
