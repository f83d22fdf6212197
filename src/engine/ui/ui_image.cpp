/*
 * Turns an image into flat quads in two steps: Build lays out the sprite's slices or one plain
 * rectangle, then ApplyFill cuts them down to the filled part. Setters go through Change, which
 * discards the built quads only when a value really differs. The fill works on finished quads, so
 * it needs to know nothing of borders or sprites.
 */
#include "engine/ui/ui_image.h"

#include "engine/data/type_builder.h"
#include "engine/rendering/sprite.h"
#include "engine/ui/layout.h"

#include <algorithm>

namespace engine {
namespace {

Rect WithAspect(const Rect& area, Vector2 shape)
{
    // The smaller ratio makes the shape fit on both axes: a square of 50 in an area of 200 by 100
    // is scaled by 2, to 100 by 100, and centered.
    const Vector2 size = shape * std::min(area.Size.x / shape.x, area.Size.y / shape.y);
    return {area.Center() - size * 0.5f, size};
}

/// Up to nine quads: those without area are left out, so a sprite without a border gives one.
void AddSlices(const Sprite& sprite, const Rect& area, float borderScale, std::vector<FlatQuad>& quads)
{
    const SpriteBorder border = borderScale > 0.0f ? sprite.Border() : SpriteBorder{};
    const Vector2 low(border.Left, border.Bottom);
    const Vector2 high(border.Right, border.Top);
    // Borders that do not fit shrink on both axes alike, which keeps round corners round.
    const Vector2 room = area.Size / glm::max(low + high, 0.001f);
    // Borders of 20 and 20 pixels in a width of 30 give a room of 0.75, so both shrink to 15 and
    // the middle column vanishes. A sprite without a border gets a large room from the 0.001 above
    // instead of a division by zero.
    const float scale = std::min({borderScale, room.x, room.y});

    const AtlasRegion& region = sprite.Region();
    const Vector2 uvPerPixel = region.UV.Size / Vector2(sprite.Size());
    const Vector2 stops[] = {area.Min, area.Min + low * scale, area.Max() - high * scale, area.Max()};
    // The border's share of the texture is not scaled, so a shrunken border still shows all of its
    // pixels.
    const Vector2 uvs[] = {region.UV.Min, region.UV.Min + low * uvPerPixel, region.UV.Max() - high * uvPerPixel,
                           region.UV.Max()};

    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (stops[x + 1].x <= stops[x].x || stops[y + 1].y <= stops[y].y)
                continue;
            const auto corner = [&](int column, int row) {
                return FlatQuad::Corner{{stops[column].x, stops[row].y}, {uvs[column].x, uvs[row].y}};
            };
            quads.push_back({.Corners = {corner(x, y), corner(x, y + 1), corner(x + 1, y + 1), corner(x + 1, y)},
                             .Paint = FlatQuad::Kind::Sprite,
                             .Sheet = region.Page});
        }
    }
}

/// Keeps what lies between two angles, clockwise from the top, about `center`.
void CutToSector(std::vector<FlatQuad>& quads, Vector2 center, float from, float to)
{
    const auto keepSide = [center](std::vector<FlatQuad>& part, float degrees, float side) {
        // For side 1 this points clockwise from the ray at that angle, and for -1 the other way.
        // From 0 to 90 degrees the two cuts keep what is right of the center and above it, the
        // upper right quarter.
        const Vector2 normal =
            side * Vector2(std::cos(degrees * DegreesToRadians), -std::sin(degrees * DegreesToRadians));
        CutQuads(part, normal, Dot(normal, center));
    };

    // Two straight cuts make at most a half, so a wider sector is a half and a part of the other half.
    std::vector<FlatQuad> otherHalf;
    if (to - from > 180.0f) {
        // Copied before any cut. From 0 to 270 degrees, quads becomes the right half and this copy
        // the lower left quarter.
        otherHalf = quads;
        keepSide(otherHalf, from, -1.0f);
        keepSide(otherHalf, to, -1.0f);
    } else {
        keepSide(quads, to, -1.0f);
    }
    keepSide(quads, from, 1.0f);
    quads.insert(quads.end(), otherHalf.begin(), otherHalf.end());
}

}  // namespace

void UIImage::Describe(TypeBuilder<UIImage>& type)
{
    type.Base<Graphic>();
    type.Field("_sprite", &UIImage::_sprite);
    type.Field("_keepsAspect", &UIImage::_keepsAspect);
    type.Field("_borderScale", &UIImage::_borderScale);
    type.Field("_fill", &UIImage::_fill);
    type.Field("_fillAmount", &UIImage::_fillAmount);
    type.Field("_fillStart", &UIImage::_fillStart);
    type.Field("_fillSweep", &UIImage::_fillSweep);
    type.Field("_fillCenter", &UIImage::_fillCenter);
    type.Method("SetSprite", &UIImage::SetSprite);
    type.Method("SetFillAmount", &UIImage::SetFillAmount);
}

Sprite* UIImage::GetSprite() const
{
    return _sprite.Get();
}

void UIImage::SetSprite(Sprite* sprite)
{
    // Only this sprite counts for PreferredLength, so a new one also needs a new layout. The
    // override does not affect the size and only needs new quads.
    if (Change(_sprite, Ref(sprite)))
        Layout::Invalidate(GetRectTransform());
}

void UIImage::SetOverrideSprite(Sprite* sprite)
{
    Change(_overrideSprite, Ref(sprite));
}

void UIImage::SetFill(ImageFill fill)
{
    Change(_fill, fill);
}

void UIImage::SetFillAmount(float amount)
{
    Change(_fillAmount, Clamp01(amount));
}

float UIImage::PreferredLength(int axis) const
{
    return _sprite ? static_cast<float>(_sprite->Size()[axis]) : 0.0f;
}

template <class Value>
bool UIImage::Change(Value& field, Value value)
{
    if (field == value)
        return false;
    field = value;
    InvalidateQuads();
    return true;
}

void UIImage::Build(const Rect& area, std::vector<FlatQuad>& quads) const
{
    // Written so that NaN draws nothing.
    const bool isShown = area.Size.x > 0.0f && area.Size.y > 0.0f && (_fill == ImageFill::None || _fillAmount > 0.0f);
    if (!isShown)
        return;

    const Sprite* sprite = _overrideSprite ? _overrideSprite.Get() : _sprite.Get();
    // The fill below gets this rectangle too, so half a fill is half of the visible picture and
    // not of the empty margins around it.
    const Rect drawn = sprite && _keepsAspect ? WithAspect(area, Vector2(sprite->Size())) : area;
    if (sprite)
        AddSlices(*sprite, drawn, _borderScale, quads);
    else
        quads.push_back({.Corners = FlatQuad::CornersOf(drawn, {{}, Vector2(1.0f)})});
    ApplyFill(drawn, quads);
}

void UIImage::ApplyFill(const Rect& area, std::vector<FlatQuad>& quads) const
{
    const Vector2 filled = area.Size * _fillAmount;
    const Vector2 center = area.Min + area.Size * _fillCenter;
    // A full turn is the most that CutToSector can keep without the two parts overlapping.
    const float sweep = std::min(_fillSweep * _fillAmount, 360.0f);
    switch (_fill) {
    case ImageFill::None: return;
    // A cut keeps the points whose dot product with the normal is at least the given distance. For
    // an area from 10 to 110 filled to 0.25, the distance is -35, which keeps x up to 35.
    case ImageFill::FromLeft: return CutQuads(quads, {-1.0f, 0.0f}, -area.Min.x - filled.x);
    case ImageFill::FromRight: return CutQuads(quads, {1.0f, 0.0f}, area.Max().x - filled.x);
    case ImageFill::FromBottom: return CutQuads(quads, {0.0f, -1.0f}, -area.Min.y - filled.y);
    case ImageFill::FromTop: return CutQuads(quads, {0.0f, 1.0f}, area.Max().y - filled.y);
    case ImageFill::Clockwise: return CutToSector(quads, center, _fillStart, _fillStart + sweep);
    // The sector is given clockwise, so this one ends at the start angle: a start of 0 and a sweep
    // of 90 keep -90 to 0, the upper left quarter.
    case ImageFill::CounterClockwise: return CutToSector(quads, center, _fillStart - sweep, _fillStart);
    }
}

}  // namespace engine
