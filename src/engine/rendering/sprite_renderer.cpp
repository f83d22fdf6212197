/*
 * Draws a sprite as up to nine quads, so that its border keeps its size while the middle
 * stretches. Submit has CutAxis find four cuts along each axis, then joins neighbouring cuts into
 * quads whose texture coordinates lie in the sprite's atlas region. Size and FlipSigns serve both
 * Submit and GetBounds, which keeps the bounds in step with what is drawn.
 */
#include "engine/rendering/sprite_renderer.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/draw_list.h"

namespace engine {
namespace {

/// Where a sprite is cut along one axis: in local units from its edge, and as a share of the picture.
struct Cuts {
    std::array<float, 4> Places;
    std::array<float, 4> Shares;
};

Cuts CutAxis(float size, float pixels, float lowBorder, float highBorder, float pixelsPerUnit)
{
    // Borders that do not fit shrink together.
    const float borders = (lowBorder + highBorder) / pixelsPerUnit;
    // At 100 pixels per unit, borders of 16 and 16 on a size of 1 cut at 0, 0.16, 0.84 and 1. On a
    // size of 0.2 they shrink to 0.1 each and the middle closes up. The sign lets a negative size
    // run the other way.
    const float scale = Sign(size) * (borders > std::abs(size) ? std::abs(size) / borders : 1.0f) / pixelsPerUnit;
    return {{0.0f, lowBorder * scale, size - highBorder * scale, size},
            {0.0f, lowBorder / pixels, 1.0f - highBorder / pixels, 1.0f}};
}

}  // namespace

Vector2 SpriteRenderer::Size() const
{
    return _size.value_or(_sprite ? Vector2(_sprite->Size()) / _pixelsPerUnit : Vector2());
}

Bounds SpriteRenderer::GetBounds() const
{
    const Vector2 size = Size();
    // A pivot of (0, 0) and a size of (2, 1) put the centre at (1, 0.5), or at (-1, 0.5) when
    // flipped in x.
    const Bounds local{{(0.5f - _pivot) * size * FlipSigns(), 0.0f}, {glm::abs(size) * 0.5f, 0.0f}};
    return local.Transformed(GetTransform().LocalToWorld());
}

void SpriteRenderer::Submit(DrawList& list)
{
    const Material* material = DrawnMaterial();
    if (!_sprite || !material || _color.a <= 0.0f)
        return;

    const Vector2 size = Size();
    const Vector2 pixels(_sprite->Size());
    const SpriteBorder& border = _sprite->Border();
    // Region may rasterise and pack the sprite, so it comes after the early return.
    const AtlasRegion& region = _sprite->Region();
    const Cuts across = CutAxis(size.x, pixels.x, border.Left, border.Right, _pixelsPerUnit);
    const Cuts up = CutAxis(size.y, pixels.y, border.Bottom, border.Top, _pixelsPerUnit);
    const auto corner = [&](int x, int y) {
        // The flip comes after the pivot is taken off, so the picture mirrors about the object's
        // origin.
        const Vector2 place = (Vector2(across.Places[x], up.Places[y]) - _pivot * size) * FlipSigns();
        return Vertex{{place, 0.0f}, region.UV.Min + region.UV.Size * Vector2(across.Shares[x], up.Shares[y]), _color};
    };

    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Without borders the outer strips have no width or height, and a single quad remains.
            if (across.Places[x] == across.Places[x + 1] || up.Places[y] == up.Places[y + 1])
                continue;
            const std::array quad{corner(x, y), corner(x, y + 1), corner(x + 1, y + 1), corner(x + 1, y)};
            list.AddQuads(quad, *material, region.Page, &GetTransform().LocalToWorld());
        }
    }
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type)
{
    type.Base<Renderer>();
    type.Field("_sprite", &SpriteRenderer::_sprite);
    type.Field("_color", &SpriteRenderer::_color);
    type.Field("_size", &SpriteRenderer::_size);
    type.Field("_pivot", &SpriteRenderer::_pivot);
    type.Field("_pixelsPerUnit", &SpriteRenderer::_pixelsPerUnit);
    type.Field("_flipX", &SpriteRenderer::_flipX);
    type.Field("_flipY", &SpriteRenderer::_flipY);
}

}  // namespace engine
