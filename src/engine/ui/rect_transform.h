#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

#include <array>
#include <optional>

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;

/// A rectangle that is laid out against its parent's, and puts its object's Transform on its pivot.
///
/// The anchors are two points of the parent's rectangle, as fractions, y up. The size is the span between them plus the
/// size delta. Changes take effect at once, down the tree. Moving the Transform itself is fine too: the anchored
/// position follows. Rotation, scale and z stay the Transform's own.
class RectTransform final : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    /// In data: the name of an Alignment, or [x, y].
    struct Fraction {
        Vector2 Value{0.5f};

        void Read(const DataNode& node, DataReader& reader);
    };

    /// In data: a Fraction, [minX, minY, maxX, maxY], or "Stretch" alone or followed by Top, Middle, Bottom (across the
    /// width) or Left, Center, Right (across the height).
    struct Anchors {
        Vector2 Min{0.5f};
        Vector2 Max{0.5f};

        void Read(const DataNode& node, DataReader& reader);
    };

    Vector2 AnchorMin() const { return _anchors.Min; }
    Vector2 AnchorMax() const { return _anchors.Max; }
    Vector2 Pivot() const { return _pivot.Value; }
    /// From the point that lies between the anchors as the pivot lies in the rectangle, to the pivot.
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const;
    /// From the lower anchor to the lower left corner.
    Vector2 OffsetMin() const;
    /// From the upper anchor to the upper right corner.
    Vector2 OffsetMax() const;

    // These keep the other stored values, so the rectangle may move.
    void SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, _anchors.Max); }
    void SetAnchorMax(Vector2 anchor) { SetAnchors(_anchors.Min, anchor); }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 size);
    /// These two move one corner and leave the other.
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    /// Sets the real width (axis 0) or height (axis 1), whatever the anchors.
    void SetLength(int axis, float length);

    /// In the object's own space, where the pivot is the origin.
    Rect LocalRect() const;
    Vector2 Size() const { return LocalRect().Size; }
    /// Bottom left, top left, top right, bottom right. Under an overlay canvas the world is the screen, in pixels.
    std::array<Vector3, 4> WorldCorners() const;
    /// The same corners in an ancestor's space. Right even while that ancestor is scaled to nothing.
    std::array<Vector2, 4> CornersIn(const Transform& ancestor) const;
    /// That of the parent object, if it has one.
    RectTransform* ParentRect() const;

    static void Describe(TypeBuilder<RectTransform>& type);

protected:
    void OnEnable() override;
    void OnParentChanged() override;

private:
    friend class CanvasPart;
    friend class CanvasScan;

    /// Catches up with a new parent, a resized parent and a moved Transform.
    void Refresh() const;
    void Follow(const Rect& parentArea);
    void StoreOffsets(Vector2 min, Vector2 max);
    Vector2 AnchorSpan() const;
    Vector2 AnchorPoint() const;
    void Place();

    Anchors _anchors;
    Fraction _pivot;
    Vector2 _position;
    Vector2 _size;
    std::optional<Vector4> _margins;  // left, bottom, right, top: data's other way to give position and size
    Vector2 _placedAt;                // what was last written to the Transform; a copy needs it to notice a move

    Ref<Transform> _parent;
    mutable Ref<RectTransform> _parentRect;
    Rect _parentArea;
    Rect _area;
    bool _isPlaced = false;

    // The parts of this object, so that drawing need not search for them.
    Ref<Canvas> _canvas;
    Ref<CanvasGroup> _group;
    Ref<RectMask> _mask;
    Ref<Graphic> _graphic;
};

}  // namespace engine
