/*
 * Measures and places a group's active children in a line or a grid. The base class gathers the
 * children and deals with the padding, while the derived ContentLength measures them and ArrangeIn
 * places them, one axis per call. Children are gathered afresh each time, so no list can go stale
 * between calls. The enable, disable and children hooks only queue a layout through Invalidate.
 */
#include "engine/ui/layout_group.h"

#include "engine/data/type_builder.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_item.h"

#include <algorithm>

namespace engine {
namespace {

const LayoutItem* ItemOf(const RectTransform& child)
{
    const auto* item = child.GetComponent<LayoutItem>();
    return item && item->IsEnabled() ? item : nullptr;
}

float FlexOf(const RectTransform& child)
{
    const LayoutItem* item = ItemOf(child);
    return item ? item->Flex() : 0.0f;
}

float GapCount(int items)
{
    return static_cast<float>(std::max(0, items - 1));
}

}  // namespace

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type)
{
    type.Base<CanvasPart>();
    type.Field("_padding", &LayoutGroup::_padding);
    type.Field("_alignment", &LayoutGroup::_alignment);
}

float LayoutGroup::PreferredLength(int axis) const
{
    return ContentLength(ArrangedChildren(), axis) + _padding[axis] + _padding[axis + 2];
}

void LayoutGroup::Arrange(int axis)
{
    ArrangeIn(ArrangedChildren(), axis, Room(axis));
}

void LayoutGroup::OnEnable()
{
    Layout::Invalidate(GetRectTransform());
}

void LayoutGroup::OnDisable()
{
    Layout::Invalidate(GetRectTransform());
}

void LayoutGroup::OnChildrenChanged()
{
    Layout::Invalidate(GetRectTransform());
}

// Axis 1 is counted from the top, so it starts after the top padding, w. The length falls below 0
// when the padding exceeds the rectangle.
LayoutGroup::Span LayoutGroup::Room(int axis) const
{
    return {axis == 0 ? _padding.x : _padding.w, GetRectTransform().Size()[axis] - _padding[axis] - _padding[axis + 2]};
}

// In a room of 100 from 10, a length of 40 at a point x of 0.5 starts at 10 + 60 * 0.5 = 40.
// Content that is too long sticks out by the same share: a length of 140 starts at -10.
float LayoutGroup::AlignedStart(int axis, Span room, float length) const
{
    const Vector2 point = PointOf(_alignment);
    return room.Start + (room.Length - length) * (axis == 0 ? point.x : 1.0f - point.y);
}

void LayoutGroup::Place(RectTransform& child, int axis, Span span)
{
    // Read before the anchors change, because a size is the anchor span plus the delta. Once both
    // anchors meet in one point the span is 0 and the delta is the whole size.
    Vector2 size = child.Size();
    size[axis] = span.Length;
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);

    Vector2 position = child.AnchoredPosition();
    // The position is the pivot's, and y points up from the top edge: a span from 10 of length 40
    // with a pivot y of 0.25 gives -10 - 40 * 0.75 = -40.
    if (axis == 0)
        position.x = span.Start + span.Length * child.Pivot().x;
    else
        position.y = -span.Start - span.Length * (1.0f - child.Pivot().y);
    child.SetAnchoredPosition(position);
}

LayoutGroup::Children LayoutGroup::ArrangedChildren() const
{
    Children children;
    for (const Transform* child : GetTransform().Children()) {
        // Children that are about to go already make room, so that a refilled list does not jump for a frame.
        const SceneObject& object = child->GetObject();
        auto* rect = object.IsActiveSelf() && !object.IsDoomed() ? object.GetComponent<RectTransform>() : nullptr;
        if (rect && !(ItemOf(*rect) && ItemOf(*rect)->IsIgnored()))
            children.push_back(rect);
    }
    return children;
}

void LineLayout::Describe(TypeBuilder<LineLayout>& type)
{
    type.Base<LayoutGroup>();
    type.Field("_spacing", &LineLayout::_spacing);
    type.Field("_spreads", &LineLayout::_spreads);
    type.Field("_controlsWidth", &LineLayout::_controlsWidth);
    type.Field("_controlsHeight", &LineLayout::_controlsHeight);
}

// Lengths of 50, 80 and 30 with a spacing of 10 give 180 along the line and 80 across it.
float LineLayout::ContentLength(const Children& children, int axis) const
{
    float total = _spacing * GapCount(Count(children));
    float longest = 0.0f;
    for (const RectTransform* child : children) {
        const float length = LengthOf(*child, axis);
        total += length;
        longest = std::max(longest, length);
    }
    return axis == _lineAxis ? total : longest;
}

void LineLayout::ArrangeIn(const Children& children, int axis, Span room) const
{
    if (axis == _lineAxis) {
        ArrangeAlong(children, room);
        return;
    }
    for (RectTransform* child : children) {
        const float length = Controls(axis) ? room.Length : child->Size()[axis];
        Place(*child, axis, {AlignedStart(axis, room, length), length});
    }
}

float LineLayout::LengthOf(const RectTransform& child, int axis) const
{
    return Controls(axis) ? Layout::PreferredLength(child, axis) : child.Size()[axis];
}

void LineLayout::ArrangeAlong(const Children& children, Span room) const
{
    float totalFlex = 0.0f;
    for (const RectTransform* child : children)
        totalFlex += Controls(_lineAxis) ? FlexOf(*child) : 0.0f;

    const float length = ContentLength(children, _lineAxis);
    const float spare = room.Length - length;
    float start = room.Start;
    float gap = _spacing;
    float sparePerFlex = 0.0f;
    // Flex comes first, and counts only on a controlled axis: 100 spare with flexes of 1 and 3
    // adds 25 and 75. Failing that, spreading changes the gaps: three children and 100 spare turn
    // a gap of 10 into 60, while a negative spare shrinks it, even below 0. A single child has no
    // gap to divide by and is aligned instead.
    if (spare > 0.0f && totalFlex > 0.0f)
        sparePerFlex = spare / totalFlex;
    else if (_spreads && children.size() > 1)
        gap += spare / GapCount(Count(children));
    else
        start = AlignedStart(_lineAxis, room, length);

    for (RectTransform* child : children) {
        const float childLength = LengthOf(*child, _lineAxis) + sparePerFlex * FlexOf(*child);
        Place(*child, _lineAxis, {start, childLength});
        start += childLength + gap;
    }
}

void GridLayout::Describe(TypeBuilder<GridLayout>& type)
{
    type.Base<LayoutGroup>();
    type.Field("_cellSize", &GridLayout::_cellSize);
    type.Field("_spacing", &GridLayout::_spacing);
    type.Field("_columns", &GridLayout::_columns);
}

float GridLayout::ContentLength(const Children& children, int axis) const
{
    const int columns = ColumnCount();
    const int count = Count(children);
    // Rows round up: 7 children in 3 columns make 2 full rows and one more.
    const int cells = axis == 0 ? std::min(count, columns) : count / columns + (count % columns != 0 ? 1 : 0);
    return static_cast<float>(cells) * _cellSize[axis] + GapCount(cells) * _spacing[axis];
}

void GridLayout::ArrangeIn(const Children& children, int axis, Span room) const
{
    const int columns = ColumnCount();
    // The block is aligned as a whole, so a last row that is not full starts at the block's left
    // edge.
    const float start = AlignedStart(axis, room, ContentLength(children, axis));
    for (int i = 0; i < Count(children); ++i) {
        const auto cell = static_cast<float>(axis == 0 ? i % columns : i / columns);
        Place(*children[i], axis, {start + cell * (_cellSize[axis] + _spacing[axis]), _cellSize[axis]});
    }
}

int GridLayout::ColumnCount() const
{
    constexpr float Tolerance = 0.001f;
    if (_columns > 0)
        return _columns;
    // A row has one gap fewer than cells, hence the added spacing: a room of 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The tolerance keeps a room a hair under 320 from
    // dropping to 2. At least one column is needed, as callers divide by the result.
    return std::max(1, FloorToInt((Room(0).Length + _spacing.x + Tolerance) / (_cellSize.x + _spacing.x)));
}

}  // namespace engine
