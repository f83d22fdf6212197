/*
 * Sets the rectangle's width, height or both to the length that Layout prefers for it, one axis
 * for each call to Fit. Enabling the fitter only invalidates the layout.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/data/type_builder.h"
#include "engine/ui/layout.h"

namespace engine {

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type)
{
    type.Base<CanvasPart>();
    type.Field("_fitsWidth", &ContentSizeFitter::_fitsWidth);
    type.Field("_fitsHeight", &ContentSizeFitter::_fitsHeight);
}

// An axis whose flag is off keeps its length.
void ContentSizeFitter::Fit(int axis)
{
    if (axis == 0 ? _fitsWidth : _fitsHeight)
        GetRectTransform().SetLength(axis, Layout::PreferredLength(GetRectTransform(), axis));
}

void ContentSizeFitter::OnEnable()
{
    Layout::Invalidate(GetRectTransform());
}

}  // namespace engine
