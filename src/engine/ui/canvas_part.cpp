/*
 * Links each canvas component with the RectTransform beside it, in both directions. The part looks
 * the rectangle up on first use and keeps it; on creation it also stores itself in the rectangle's
 * slot for its kind, which is where CanvasScan finds it.
 */
#include "engine/ui/canvas_part.h"

#include "engine/data/type_builder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"

namespace engine {

void CanvasPart::Describe(TypeBuilder<CanvasPart>& type)
{
    type.Requires<RectTransform>();
}

RectTransform& CanvasPart::GetRectTransform() const
{
    if (!_rectTransform)
        _rectTransform = RequireComponent<RectTransform>();
    return *_rectTransform;
}

void CanvasPart::OnCreate()
{
    RectTransform& rect = GetRectTransform();
    // Parts of other kinds, such as controls and size fitters, match no branch and leave no link.
    if (auto* graphic = dynamic_cast<Graphic*>(this))
        rect._graphic = graphic;
    else if (auto* canvas = dynamic_cast<Canvas*>(this))
        rect._canvas = canvas;
    else if (auto* group = dynamic_cast<CanvasGroup*>(this))
        rect._group = group;
    else if (auto* mask = dynamic_cast<RectMask*>(this))
        rect._mask = mask;
}

}  // namespace engine
