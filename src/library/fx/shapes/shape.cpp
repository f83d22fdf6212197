/*
 * Carries a shape's geometry from its derived class to the fill mesh and the outline renderers.
 * OnCreate notes which of the two exist, prepares them and draws once; after that, size changes
 * come through Redraw. Redraw grows the shared buffers, lets Draw fill them and uploads just the
 * part this shape uses, so the length methods must match what Draw writes.
 */
#include "library/fx/shapes/shape.h"

#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/mesh_renderer.h"

#include <algorithm>

namespace library {

using namespace engine;

namespace {

// Never shrinks, so a list may be longer than the current shape needs and hold another's values at
// its end.
template <class T>
void GrowTo(std::vector<T>& list, int length)
{
    if (std::ssize(list) < length)
        list.resize(length);
}

void SwitchShadowsOff(Renderer& renderer)
{
    renderer.SetCastsShadows(false);
    renderer.SetReceivesShadows(false);
}

void LayFlat(LineRenderer& line)
{
    line.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    line.GetTransform().SetLocalPosition({0.0f, Shape::AltitudeShift, 0.0f});
    // Looped, so that a shape gives each outline point once and the line closes itself.
    line.SetLoop(true);
    line.SetWorldSpace(false);
    line.SetAlignment(RibbonAlignment::Local);
    SwitchShadowsOff(line);
}

}  // namespace

Shape::Shape() = default;
Shape::~Shape() = default;

void Shape::Describe(TypeBuilder<Shape>& type)
{
    type.Field("_outlineWidth", &Shape::_outlineWidth);
    type.Field("_meshRenderer", &Shape::_meshRenderer);
    type.Field("_lineRenderers", &Shape::_lineRenderers);
}

std::optional<Color> Shape::FillColor() const
{
    if (!_hasFill)
        return std::nullopt;
    return _meshRenderer->OwnMaterial().MainColor();
}

void Shape::SetFillColor(std::optional<Color> color)
{
    // An empty colour leaves the present one in place, and so does a shape without a fill.
    if (_hasFill && color)
        _meshRenderer->OwnMaterial().SetMainColor(*color);
}

std::optional<Color> Shape::OutlineColor() const
{
    if (!_hasOutline)
        return std::nullopt;
    return _lineRenderers.front()->OwnMaterial().MainColor();
}

void Shape::SetOutlineColor(std::optional<Color> color)
{
    if (!color)
        return;
    for (const Ref<LineRenderer>& line : _lineRenderers) {
        line->SetStartColor(*color);
        line->SetEndColor(*color);
    }
}

void Shape::SetOutlineWidth(float width)
{
    _outlineWidth = width;
    for (const Ref<LineRenderer>& line : _lineRenderers)
        line->SetWidth(width);
}

// Undoes the first line's local rotation, so that points in the shape's space come out right when
// the line applies it again. The result serves every border, which relies on LayFlat turning all
// lines alike.
Quaternion Shape::OutlineInverseRotation() const
{
    if (!_hasOutline || !_lineRenderers.front())
        return NoRotation;
    return Inverse(_lineRenderers.front()->GetTransform().LocalRotation());
}

void Shape::Redraw()
{
    if (!_hasFill && !_hasOutline)
        return;

    Buffers& buffers = PerEngine<Buffers>();
    // Must come before Draw, which writes by index and does not grow the lists itself.
    Grow(buffers);
    Draw(buffers);
    if (_hasFill)
        UploadFill(buffers);
    UploadOutlines(buffers);
}

// Stores the size before redrawing, as Draw and the length methods read it. The result tells the
// caller whether to update what else depends on the size.
bool Shape::Resize(float& size, float value)
{
    if (IsSameSize(size, value))
        return false;
    size = value;
    Redraw();
    return true;
}

Vector2 Shape::RimUV(Vector3 direction)
{
    // Moves -1 to 1 into 0 to 1: the direction (1, 0, 0) gives (1, 0.5).
    return {direction.x * 0.5f + 0.5f, direction.z * 0.5f + 0.5f};
}

void Shape::OnCreate()
{
    _hasFill = static_cast<bool>(_meshRenderer);
    _hasOutline = !_lineRenderers.empty();
    if (_hasFill) {
        SwitchShadowsOff(*_meshRenderer);
        _mesh = std::make_unique<Mesh>();
    }
    // The lines must lie flat before the first Redraw, because OutlineInverseRotation reads their
    // rotation.
    for (const Ref<LineRenderer>& line : _lineRenderers)
        LayFlat(*line);
    SetOutlineWidth(_outlineWidth);
    Redraw();
}

void Shape::Grow(Buffers& buffers) const
{
    GrowTo(buffers.Vertices, VerticesLength());
    GrowTo(buffers.UVs, VerticesLength());
    GrowTo(buffers.Indices, IndicesLength());
    // Draw fills all the shape's borders even with fewer lines to show them, as a ring with one
    // line does, while UploadOutlines reads one border for each line. The larger count covers
    // both.
    const int borderCount = std::max(BordersLengthCount(), static_cast<int>(_lineRenderers.size()));
    GrowTo(buffers.Borders, borderCount);
    for (int i = 0; i < borderCount; ++i)
        GrowTo(buffers.Borders[i], GetBordersLength(i));
}

void Shape::UploadFill(const Buffers& buffers)
{
    _meshRenderer->SetMesh(_mesh.get());
    if (_meshRenderer->SharedMaterials().empty())
        return;

    // Cleared first, so that no old triangle refers past the end of a shorter vertex list. The
    // normals come last, as they follow from vertices and triangles.
    _mesh->Clear();
    _mesh->SetVertices(std::span(buffers.Vertices).first(VerticesLength()));
    _mesh->SetTriangles(std::span(buffers.Indices).first(IndicesLength()));
    _mesh->SetUVs(std::span(buffers.UVs).first(VerticesLength()));
    _mesh->RecalculateNormals();
}

void Shape::UploadOutlines(const Buffers& buffers) const
{
    for (int i = 0; i < std::ssize(_lineRenderers); ++i) {
        LineRenderer& line = *_lineRenderers[i];
        // A line without a material is skipped and keeps its old points.
        if (!line.SharedMaterials().empty())
            line.SetPoints(std::span(buffers.Borders[i]).first(GetBordersLength(i)));
    }
}

}  // namespace library
