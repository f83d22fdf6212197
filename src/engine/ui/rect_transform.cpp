/*
 * Turns anchors, a pivot, a position and a size into the transform's local position and the
 * rectangle's local area. Refresh pulls: it asks the parent for its area, which refreshes the
 * parent in turn, and passes it to Follow. Place pushes: it writes the position and the area, and
 * makes the child rectangles follow a changed area. Setters refresh before they change a field and
 * place afterwards; without the refresh, a move made directly on the transform would be lost.
 */
#include "engine/ui/rect_transform.h"

#include "engine/data/type_builder.h"
#include "engine/text/alignment.h"
#include "engine/ui/layout.h"

namespace engine {
namespace {

struct Stretch {
    std::string_view Name;
    Vector2 Min;
    Vector2 Max;
};

constexpr Stretch Stretches[] = {
    {"Stretch", {0, 0}, {1, 1}},       {"StretchTop", {0, 1}, {1, 1}},  {"StretchMiddle", {0, 0.5f}, {1, 0.5f}},
    {"StretchBottom", {0, 0}, {1, 0}}, {"StretchLeft", {0, 0}, {0, 1}}, {"StretchCenter", {0.5f, 0}, {0.5f, 1}},
    {"StretchRight", {1, 0}, {1, 1}},
};

}  // namespace

void RectTransform::Fraction::Read(const DataNode& node, DataReader& reader)
{
    if (node.IsText()) {
        Alignment alignment{};
        ReadValue(alignment, node, reader);
        Value = PointOf(alignment);
    } else {
        ReadValue(Value, node, reader);
    }
}

void RectTransform::Anchors::Read(const DataNode& node, DataReader& reader)
{
    for (const Stretch& stretch : Stretches) {
        if (node.IsText() && node.AsText() == stretch.Name) {
            *this = {stretch.Min, stretch.Max};
            return;
        }
    }

    // Four numbers are the min corner and then the max corner. Anything else is read as one point
    // for both corners, so that the size does not follow the parent's.
    if (node.IsList() && node.Items().size() == 4) {
        Vector4 corners;
        ReadValue(corners, node, reader);
        *this = {{corners.x, corners.y}, {corners.z, corners.w}};
    } else {
        Fraction point;
        point.Read(node, reader);
        *this = {point.Value, point.Value};
    }
}

void RectTransform::Describe(TypeBuilder<RectTransform>& type)
{
    type.Field("_anchors", &RectTransform::_anchors);
    type.Field("_pivot", &RectTransform::_pivot);
    type.Field("_position", &RectTransform::_position);
    type.Field("_size", &RectTransform::_size);
    type.Field("_margins", &RectTransform::_margins);
    // Described with the rest because Follow compares the local position with it to tell whether
    // the transform was moved.
    type.Field("_placedAt", &RectTransform::_placedAt);
}

Vector2 RectTransform::AnchoredPosition() const
{
    Refresh();
    return _position;
}

Vector2 RectTransform::SizeDelta() const
{
    Refresh();
    return _size;
}

Vector2 RectTransform::OffsetMin() const
{
    Refresh();
    // On one axis, a size of 100, a pivot of 0.25 and a position of 10 put the offsets at -15 and
    // 85. StoreOffsets goes the other way.
    return _position - _size * Pivot();
}

Vector2 RectTransform::OffsetMax() const
{
    Refresh();
    return _position + _size * (1.0f - Pivot());
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    Refresh();
    _anchors = {min, max};
    Place();
}

void RectTransform::SetPivot(Vector2 pivot)
{
    Refresh();
    _pivot.Value = pivot;
    Place();
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    Refresh();
    _position = position;
    Place();
}

void RectTransform::SetSizeDelta(Vector2 size)
{
    Refresh();
    _size = size;
    Place();
}

void RectTransform::SetOffsetMin(Vector2 offset)
{
    // The other offset is read and stored again, so the opposite corner stays put.
    StoreOffsets(offset, OffsetMax());
    Place();
}

void RectTransform::SetOffsetMax(Vector2 offset)
{
    StoreOffsets(OffsetMin(), offset);
    Place();
}

void RectTransform::SetLength(int axis, float length)
{
    Refresh();
    // In a parent 800 wide, anchors from 0 to 0.5 span 400, so a length of 500 leaves a delta of
    // 100.
    _size[axis] = length - AnchorSpan()[axis];
    Place();
}

Rect RectTransform::LocalRect() const
{
    Refresh();
    return _area;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const
{
    const Rect area = LocalRect();
    const auto corner = [this](float x, float y) { return GetTransform().TransformPoint({x, y, 0.0f}); };
    return {corner(area.Min.x, area.Min.y), corner(area.Min.x, area.Max().y), corner(area.Max().x, area.Max().y),
            corner(area.Max().x, area.Min.y)};
}

std::array<Vector2, 4> RectTransform::CornersIn(const Transform& ancestor) const
{
    const Rect area = LocalRect();
    std::array<Vector2, 4> corners{{area.Min, {area.Min.x, area.Max().y}, area.Max(), {area.Max().x, area.Min.y}}};
    // Applies each level's scale, rotation and position, stopping short of the ancestor's own.
    // Running past the top of the hierarchy means that the ancestor was never above this object.
    for (const Transform* step = &GetTransform(); step != &ancestor; step = step->Parent()) {
        if (!step)
            Fail("{} does not lie under {}", GetObject().Path(), ancestor.GetObject().Path());
        for (Vector2& corner : corners)
            corner = step->LocalPosition() + step->LocalRotation() * (step->LocalScale() * Vector3(corner, 0.0f));
    }
    return corners;
}

RectTransform* RectTransform::ParentRect() const
{
    const Transform* parent = GetTransform().Parent();
    if (!parent)
        return nullptr;
    // The cached part serves until it is gone or the object hangs under another transform.
    if (!_parentRect || &_parentRect->GetTransform() != parent)
        _parentRect = parent->GetObject().GetComponent<RectTransform>();
    return _parentRect.Get();
}

void RectTransform::OnEnable()
{
    Refresh();
}

void RectTransform::OnParentChanged()
{
    Refresh();
}

void RectTransform::Refresh() const
{
    const RectTransform* parent = ParentRect();
    // What a reader sees is the same before and after: only the caches catch up.
    const_cast<RectTransform*>(this)->Follow(parent ? parent->LocalRect() : Rect{});
}

void RectTransform::Follow(const Rect& parentArea)
{
    const Ref<Transform> parent = GetTransform().Parent();
    const bool hasNewParent = !_isPlaced || parent != _parent;
    const Vector2 localPosition(GetTransform().LocalPosition());
    // A NaN anchor (a bar's 0 / 0) must not pass for a move, or it would stay in the position for good.
    const bool wasMoved = localPosition != _placedAt && !glm::any(glm::isnan(localPosition));
    // This also ends the walk down from Place at a child that is already up to date.
    if (!hasNewParent && !wasMoved && parentArea == _parentArea)
        return;

    if (hasNewParent) {
        _isPlaced = true;
        _parent = parent;
        _parentArea = parentArea;
    }
    // Margins are used once and then cleared. Right and top change sign, as offsets count from the
    // max anchor: margins of 10, 20, 30 and 40 give the offsets (10, 20) and (-30, -40).
    if (const auto margins = std::exchange(_margins, std::nullopt))
        StoreOffsets({margins->x, margins->y}, {-margins->z, -margins->w});
    // A move that came before the parent's resizing is measured against the parent as it was.
    if (wasMoved)
        _position = localPosition - AnchorPoint();
    _parentArea = parentArea;
    Place();
}

void RectTransform::StoreOffsets(Vector2 min, Vector2 max)
{
    _size = max - min;
    _position = min + _size * Pivot();
}

Vector2 RectTransform::AnchorSpan() const
{
    return _parentArea.Size * (_anchors.Max - _anchors.Min);
}

Vector2 RectTransform::AnchorPoint() const
{
    return _parentArea.Min + _parentArea.Size * _anchors.Min + AnchorSpan() * Pivot();
}

void RectTransform::Place()
{
    Transform& transform = GetTransform();
    // Recorded with every placing, or the next Follow would take this move for one made from
    // outside.
    _placedAt = AnchorPoint() + _position;
    if (Vector2(transform.LocalPosition()) != _placedAt)
        transform.SetLocalPosition({_placedAt, transform.LocalPosition().z});

    const Vector2 size = AnchorSpan() + _size;
    // The pivot is the local origin: a size of 100 with a pivot of 0.25 runs from -25 to 75.
    const Rect area{-size * Pivot(), size};
    // A mere move ends here, since the children's areas are relative to this rectangle.
    if (area == _area)
        return;

    // Stored before the children follow, since a refresh of theirs asks for this area again.
    _area = area;
    Layout::Invalidate(*this);
    for (const Transform* child : transform.Children()) {
        if (auto* rect = child->GetObject().GetComponent<RectTransform>())
            rect->Follow(area);
    }
}

}  // namespace engine
