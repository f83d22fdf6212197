/*
 * Supplies a graphic's quads and preferred size from text. A change of text makes both the quads
 * and the layout stale.
 */
#include "engine/ui/label.h"

#include "engine/data/type_builder.h"
#include "engine/ui/layout.h"

namespace engine {

void Label::Describe(TypeBuilder<Label>& type)
{
    type.Base<Graphic>();
    DescribeText(type);
}

float Label::PreferredLength(int axis) const
{
    // Height is measured at the rectangle's current width, so the width has to be settled first.
    return axis == 0 ? Measure().x : Measure(GetRectTransform().Size().x).y;
}

void Label::Build(const Rect& area, std::vector<FlatQuad>& quads) const
{
    BuildText(area, quads);
}

void Label::OnTextChanged()
{
    InvalidateQuads();
    Layout::Invalidate(GetRectTransform());
}

}  // namespace engine
