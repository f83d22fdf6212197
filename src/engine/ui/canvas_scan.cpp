/*
 * Walks the tree below a root canvas, parents first, and lists the enabled graphics with the
 * transform, clip, sorting and alpha they inherit. The place is passed by value, so what one child
 * adds to it does not reach its siblings. A disabled canvas, or a group that is ruled out for the
 * purpose, ends the walk for its whole subtree.
 */
#include "engine/ui/canvas_scan.h"

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

// Applies the child's translation, rotation and scale in place. The order matters: the position is
// measured along the parent's axes, so it has to go in before they are turned and scaled.
void Descend(Matrix4& toRoot, const Transform& child)
{
    const Vector3& position = child.LocalPosition();
    toRoot[3] += toRoot[0] * position.x + toRoot[1] * position.y + toRoot[2] * position.z;
    if (child.LocalRotation() != NoRotation)
        toRoot *= glm::mat4_cast(child.LocalRotation());
    for (int axis = 0; axis < 3; ++axis)
        toRoot[axis] *= child.LocalScale()[axis];
}

// The clip stays aligned with the root's axes, so a turned mask clips to the box around it. Nested
// masks keep their overlap: 0 to 100 inside 50 to 200 leaves 50 to 100.
Rect Narrowed(const std::optional<Rect>& clip, const Rect& area, const Matrix4& toRoot)
{
    const Bounds box = Bounds{{area.Center(), 0.0f}, {area.Size * 0.5f, 0.0f}}.Transformed(toRoot);
    const Vector2 min(box.Min());
    const Vector2 max(box.Max());
    return clip ? Rect::FromCorners(glm::max(min, clip->Min), glm::min(max, clip->Max())) : Rect::FromCorners(min, max);
}

template <class Part>
Part* IfEnabled(const Ref<Part>& reference)
{
    Part* part = reference.Get();
    return part && part->IsEnabled() ? part : nullptr;
}

}  // namespace

const std::vector<CanvasScan::Entry>& CanvasScan::Run(const Canvas& root, Purpose purpose)
{
    _purpose = purpose;
    _root = &root.GetTransform();
    _entries.clear();
    Visit(*_root, {});
    return _entries;
}

void CanvasScan::Visit(const Transform& transform, CanvasPlace place)
{
    // The root's own transform is left out. Places are therefore in its space, and moving the
    // canvas changes none of them.
    const bool isRoot = &transform == _root;
    if (!isRoot)
        Descend(place.ToRoot, transform);

    if (const auto* rect = transform.GetObject().GetComponent<RectTransform>()) {
        if (const Canvas* canvas = rect->_canvas.Get()) {
            if (!canvas->IsEnabled())
                return;
            // A nested canvas that does not override keeps the sorting handed down to it.
            if (isRoot || canvas->_overridesSorting)
                place.Sorting = {canvas->_sortingLayer, canvas->_sortingOrder};
        }
        if (const CanvasGroup* group = IfEnabled(rect->_group)) {
            place.Alpha *= group->Alpha();
            if (_purpose == Purpose::Drawing ? place.Alpha <= 0.0f : !group->TakesHits())
                return;
        }
        // Listed before the object's own mask narrows the clip, so a mask cuts its descendants but
        // not the graphic beside it.
        if (Graphic* graphic = IfEnabled(rect->_graphic))
            _entries.push_back({graphic, rect->_area, place});
        if (IfEnabled(rect->_mask))
            place.Clip = Narrowed(place.Clip, rect->_area, place.ToRoot);
    }

    for (const Transform* child : transform.Children()) {
        if (child->GetObject().IsActiveSelf())
            Visit(*child, place);
    }
}

}  // namespace engine
