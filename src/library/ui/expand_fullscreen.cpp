/*
 * Stretches a rectangle to its root canvas by measuring the gaps between two opposite corners and
 * adding them to its offsets.
 */
#include "library/ui/expand_fullscreen.h"

#include "engine/data/type_builder.h"
#include "engine/ui/canvas.h"

namespace library {

using namespace engine;

void StretchOverRootCanvas(RectTransform& rect, const std::array<Vector3, 4>& ownCorners)
{
    const Transform& transform = rect.GetTransform();
    const auto rootCorners = Canvas::Above(transform).RootCanvas().GetRectTransform().WorldCorners();
    // The gap is converted to the rectangle's own space, because offsets are not in world units.
    // At a scale of 2, a world gap of 80 becomes 40.
    const auto gap = [&](int corner) {
        return Vector2(transform.InverseTransformVector(rootCorners[corner] - ownCorners[corner]));
    };
    rect.SetOffsetMin(rect.OffsetMin() + gap(0));
    rect.SetOffsetMax(rect.OffsetMax() + gap(2));
}

void ExpandFullscreen::Describe(TypeBuilder<ExpandFullscreen>& type)
{
    type.Requires<RectTransform>();
}

void ExpandFullscreen::Expand()
{
    auto& rect = RequireComponent<RectTransform>();
    StretchOverRootCanvas(rect, rect.WorldCorners());
}

}  // namespace library
