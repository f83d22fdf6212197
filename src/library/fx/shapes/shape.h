#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

#include <optional>

namespace engine {
class LineRenderer;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace library {

/// A flat figure in its object's xz plane, with an optional fill and any number of closed outlines.
///
/// A subclass only works out the geometry. Each outline's renderer is on a child of its own, which the shape lays flat.
class Shape : public engine::Component {
public:
    /// Shapes are ready before the scripts that size and colour them wake.
    static constexpr int ExecutionOrder = -1;
    /// How far the outlines lie above the fill.
    static constexpr float AltitudeShift = 0.01f;

    Shape();
    ~Shape() override;

    virtual int VerticesLength() const = 0;
    virtual int IndicesLength() const = 0;
    virtual int BordersLengthCount() const { return 1; }
    virtual int GetBordersLength(int /*index*/) const { return VerticesLength(); }

    /// None without a fill. Writing none changes nothing, here and for the outline.
    std::optional<engine::Color> FillColor() const;
    void SetFillColor(std::optional<engine::Color> color);
    /// Deliberately uneven: this reads the first line's material, while the setter tints the lines themselves.
    std::optional<engine::Color> OutlineColor() const;
    void SetOutlineColor(std::optional<engine::Color> color);
    /// At 0 or less the outlines are not drawn.
    float OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width);
    /// Leads from the shape's space to that of its outlines.
    engine::Quaternion OutlineInverseRotation() const;

    void Redraw();

    static void Describe(engine::TypeBuilder<Shape>& type);

protected:
    static constexpr float FullTurn = 6.2831855f;
    /// About how far apart the points of an arc lie.
    static constexpr float VerticesMaxDistance = 0.2f;
    /// A size that changes by less is not worth a redraw.
    static constexpr float MinChange = 1e-6f;

    /// Scratch space that all shapes share. It only grows, so a redraw seldom allocates.
    struct Buffers {
        std::vector<engine::Vector3> Vertices;
        std::vector<std::vector<engine::Vector3>> Borders;
        std::vector<engine::Vector2> UVs;
        std::vector<int> Indices;
    };

    /// Fills the start of each buffer, which is at least as long as the counts say. Triangles are clockwise from above;
    /// a border is in the outline's space, and does not repeat its first point.
    virtual void Draw(Buffers& buffers) const = 0;

    static bool IsSameSize(float a, float b) { return std::abs(a - b) < MinChange; }
    /// Stores the value and redraws, unless it is the same size. Tells whether it did.
    bool Resize(float& size, float value);
    /// On the ground, `radians` from +x towards +z.
    static engine::Vector3 DirectionAt(float radians) { return {std::cos(radians), 0.0f, std::sin(radians)}; }
    /// Where a direction on the ground meets the circle inscribed in the texture.
    static engine::Vector2 RimUV(engine::Vector3 direction);

    void OnCreate() override;

private:
    void Grow(Buffers& buffers) const;
    void UploadFill(const Buffers& buffers);
    void UploadOutlines(const Buffers& buffers) const;

    float _outlineWidth = 0.15f;
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    std::vector<engine::Ref<engine::LineRenderer>> _lineRenderers;  // line i shows border i

    std::unique_ptr<engine::Mesh> _mesh;
    bool _hasFill = false;
    bool _hasOutline = false;
};

}  // namespace library
