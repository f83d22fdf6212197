/*
 * Measures and builds laid-out text on demand and caches the results. A text change drops both
 * mesh and bounds, while a new colour only makes the mesh stale, since it moves nothing. GetBounds
 * and Submit each refill their own cache when next called.
 */
#include "engine/text/text_renderer.h"

#include "engine/data/type_builder.h"

namespace engine {

void TextRenderer::Describe(TypeBuilder<TextRenderer>& type)
{
    type.Base<Renderer>();
    DescribeText(type);
    type.Field("_color", &TextRenderer::_color);
    type.Field("_boxSize", &TextRenderer::_boxSize);
}

void TextRenderer::SetColor(Color color)
{
    _isMeshStale |= color != _color;
    _color = color;
}

Bounds TextRenderer::GetBounds() const
{
    if (!_localBounds) {
        const Vector2 size = Measure(_boxSize.x);
        // Puts the text's centre where the alignment leaves it in the box: with PointOf at 0, a
        // box 10 wide and text 4 wide give -3, so the text spans -5 to -1.
        const Vector2 center = (PointOf(GetAlignment()) - 0.5f) * (_boxSize - size);
        _localBounds = Bounds{{center, 0.0f}, {size * 0.5f + FontSize() * DistanceField::Reach, 0.0f}};
    }
    return _localBounds->Transformed(GetTransform().LocalToWorld());
}

void TextRenderer::Submit(DrawList& list)
{
    if (std::exchange(_isMeshStale, false)) {
        std::vector<FlatQuad> quads;
        BuildText({_boxSize * -0.5f, _boxSize}, quads);
        _mesh.Clear();
        _mesh.Add(quads, _color);
    }
    if (const Material* material = DrawnMaterial())
        _mesh.Submit(list, *material, GetTransform().LocalToWorld());
}

void TextRenderer::OnTextChanged()
{
    _isMeshStale = true;
    _localBounds.reset();
}

}  // namespace engine
