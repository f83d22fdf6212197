#pragma once

#include "engine/text/alignment.h"
#include "engine/ui/canvas_part.h"

namespace engine {

/// Places its object's active children, which it anchors to its top left corner. Disabling it leaves them as they are.
class LayoutGroup : public CanvasPart {
public:
    /// With the padding. Axis 0 is the width, and is always settled before axis 1.
    float PreferredLength(int axis) const;
    void Arrange(int axis);

    static void Describe(TypeBuilder<LayoutGroup>& type);

protected:
    using Children = std::vector<RectTransform*>;

    /// A stretch of one axis, counted from the left or from the top.
    struct Span {
        float Start = 0.0f;
        float Length = 0.0f;
    };

    LayoutGroup() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnChildrenChanged() override;

    virtual float ContentLength(const Children& children, int axis) const = 0;
    virtual void ArrangeIn(const Children& children, int axis, Span room) const = 0;

    /// The rectangle without the padding.
    Span Room(int axis) const;
    /// Where something of that length starts when it is aligned in the room.
    float AlignedStart(int axis, Span room, float length) const;
    static void Place(RectTransform& child, int axis, Span span);

private:
    Children ArrangedChildren() const;

    Vector4 _padding;  // left, bottom, right, top
    Alignment _alignment = Alignment::Center;
};

/// Children in one line. They keep their own sizes, except on an axis that the group controls: along the line they then
/// get their preferred lengths and flex, and across it they fill the room.
class LineLayout : public LayoutGroup {
public:
    static void Describe(TypeBuilder<LineLayout>& type);

protected:
    explicit LineLayout(int axis) : _lineAxis(axis) {}

    float ContentLength(const Children& children, int axis) const override;
    void ArrangeIn(const Children& children, int axis, Span room) const override;

private:
    bool Controls(int axis) const { return axis == 0 ? _controlsWidth : _controlsHeight; }
    float LengthOf(const RectTransform& child, int axis) const;
    void ArrangeAlong(const Children& children, Span room) const;

    int _lineAxis;
    float _spacing = 0.0f;
    bool _spreads = false;  // puts the room that is left over between the children
    bool _controlsWidth = false;
    bool _controlsHeight = false;
};

/// From left to right.
class RowLayout final : public LineLayout {
public:
    RowLayout() : LineLayout(0) {}
};

/// From top to bottom.
class ColumnLayout final : public LineLayout {
public:
    ColumnLayout() : LineLayout(1) {}
};

/// Equal cells, row by row from the top left.
class GridLayout final : public LayoutGroup {
public:
    static void Describe(TypeBuilder<GridLayout>& type);

protected:
    float ContentLength(const Children& children, int axis) const override;
    void ArrangeIn(const Children& children, int axis, Span room) const override;

private:
    int ColumnCount() const;

    Vector2 _cellSize{100.0f};
    Vector2 _spacing;
    int _columns = 0;  // 0 takes as many as fit
};

}  // namespace engine
