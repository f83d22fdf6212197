/*
 * Holds one object's layout wishes and queues a new layout when the item is switched on or off or
 * its preferred size is set, since groups read these values only while laying out.
 */
#include "engine/ui/layout_item.h"

#include "engine/data/type_builder.h"
#include "engine/ui/layout.h"

namespace engine {

void LayoutItem::Describe(TypeBuilder<LayoutItem>& type)
{
    type.Base<CanvasPart>();
    type.Field("_isIgnored", &LayoutItem::_isIgnored);
    type.Field("_preferredSize", &LayoutItem::_preferredSize);
    type.Field("_flex", &LayoutItem::_flex);
}

void LayoutItem::SetPreferredSize(Vector2 size)
{
    _preferredSize = size;
    Layout::Invalidate(GetRectTransform());
}

void LayoutItem::OnEnable()
{
    Layout::Invalidate(GetRectTransform());
}

void LayoutItem::OnDisable()
{
    Layout::Invalidate(GetRectTransform());
}

}  // namespace engine
