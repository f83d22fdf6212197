/*
 * Turns a styled text into quads to draw. BuildText parses the tags, has Fit choose a scale, moves
 * the layout into the box and then paints it in up to three coats: shadow, outline, letters.
 * Setters go through Change, which calls OnTextChanged only when a value differs. Nothing parsed
 * or laid out is kept, so Measure and BuildText start from the text each time.
 */
#include "engine/text/text_block.h"

#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/sprite.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/inline_sprites.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float SmallestScale = 0.2f;
// Each step halves the range from 0.2 to 1, so seven leave an error of at most 0.00625.
constexpr int FitSteps = 7;
constexpr float SmoothingMargin = 0.05f;  // ems kept round the ink, for the soft edge of small text

/// One pass over all the letters.
struct Coat {
    Vector2 Offset;  // ems, as are the next two
    float Growth = 0.0f;
    float Blur = 0.0f;
    std::optional<Color> OwnColor;  // unset for the letters themselves
};

void AddGlyph(const TextLayout::Item& item, const Coat& coat, std::optional<Color> color, std::vector<FlatQuad>& quads)
{
    const GlyphAtlas::Entry& glyph = PerEngine<GlyphAtlas>().Find(item.Face, item.Glyph);
    // Besides blank glyphs, this skips those that found no room in the atlas.
    if (glyph.Area.Size.x <= 0.0f)
        return;

    // The part of the field that this coat leaves clear is not worth its pixels.
    const float growth = std::min(coat.Growth, DistanceField::Reach - SmoothingMargin);
    // This much is trimmed from each side of the quad. Plain letters lose 0.22 - 0.05 = 0.17 ems;
    // an outline of 0.1 leaves 0.07 to trim.
    const float unused = std::max(0.0f, DistanceField::Reach - growth - coat.Blur - SmoothingMargin);
    // The same trim in texture coordinates. It must match the one on the area, or the glyph would
    // be stretched.
    const Vector2 unusedUv = glyph.Uv.Size / glyph.Area.Size * unused;
    const Rect area{item.Pen + (glyph.Area.Min + coat.Offset + unused) * item.Size,
                    (glyph.Area.Size - 2.0f * unused) * item.Size};
    const Rect uv{glyph.Uv.Min + unusedUv, glyph.Uv.Size - 2.0f * unusedUv};

    // The field falls from one half at the edge to 0 at full reach, so growing the ink means
    // lowering the threshold: a growth of 0.1 ems puts Edge at about 0.27.
    constexpr float FieldPerEm = 0.5f / DistanceField::Reach;
    quads.push_back({.Corners = FlatQuad::CornersOf(area, uv),
                     .Paint = FlatQuad::Kind::Glyph,
                     .OwnColor = color.value_or(Colors::White),
                     .TakesColor = !color,
                     .Edge = 0.5f - growth * FieldPerEm,
                     .Blur = coat.Blur * FieldPerEm});
}

void AddSprite(const TextLayout::Item& item, std::string_view name, std::vector<FlatQuad>& quads)
{
    const Sprite* sprite = InlineSprites::Find(name);
    if (!sprite)
        return;
    const Vector2 pixels(sprite->Size());
    // The longer side gets SpriteSize ems and the other keeps the proportion: 64 by 32 pixels come
    // out half as high as wide.
    const Vector2 size = pixels * (TextLayout::SpriteSize * item.Size / std::max(pixels.x, pixels.y));
    const AtlasRegion& region = sprite->Region();
    // For a sprite the pen is its centre, as TextLayout::Make sets it.
    quads.push_back({.Corners = FlatQuad::CornersOf({item.Pen - size * 0.5f, size}, region.UV),
                     .Paint = FlatQuad::Kind::Sprite,
                     .Sheet = region.Page,
                     .TakesColor = false});
}

}  // namespace

void TextOutline::Describe(TypeBuilder<TextOutline>& type)
{
    type.Field("Width", &TextOutline::Width);
    type.Field("Color", &TextOutline::Color);
}

void TextShadow::Describe(TypeBuilder<TextShadow>& type)
{
    type.Field("Offset", &TextShadow::Offset);
    type.Field("Blur", &TextShadow::Blur);
    type.Field("Color", &TextShadow::Color);
}

// Fields are compared one by one, so OnTextChanged runs once for each that differs, and may run
// while the others still hold old values.
void TextBlock::SetOutline(const TextOutline& outline)
{
    Change(_outline.Width, outline.Width);
    Change(_outline.Color, outline.Color);
}

void TextBlock::SetShadow(const TextShadow& shadow)
{
    Change(_shadow.Offset, shadow.Offset);
    Change(_shadow.Blur, shadow.Blur);
    Change(_shadow.Color, shadow.Color);
}

// Always measures at scale 1, even for a text that shrinks to fit.
Vector2 TextBlock::Measure(float width) const
{
    return LayOut(ParseRichText(_text, _fontSize), width, 1.0f).Size;
}

void TextBlock::BuildText(const Rect& box, std::vector<FlatQuad>& quads) const
{
    // Layout items refer to symbols by index, so layout and painting must use the same parsed
    // list.
    const std::vector<TextSymbol> symbols = ParseRichText(_text, _fontSize);
    TextLayout layout = Fit(symbols, box.Size);
    // The layout's pens are relative to its alignment point, which is placed here at the matching
    // point of the box.
    for (TextLayout::Item& item : layout.Items)
        item.Pen += box.Min + box.Size * PointOf(_alignment);

    // Whole coats, so that no letter's outline covers its neighbour.
    const auto paint = [&](const Coat& coat) {
        for (const TextLayout::Item& item : layout.Items) {
            // A coat with its own colour overrides tag colours and leaves sprites out, so a sprite
            // is drawn once, with the letters, and gets no shadow or outline.
            const TextSymbol& symbol = symbols[item.Symbol];
            if (symbol.SpriteName.empty())
                AddGlyph(item, coat, coat.OwnColor ? coat.OwnColor : symbol.TagColor, quads);
            else if (!coat.OwnColor)
                AddSprite(item, symbol.SpriteName, quads);
        }
    };
    if (_shadow.Offset != Vector2(0.0f) || _shadow.Blur > 0.0f)
        paint({_shadow.Offset, _outline.Width, _shadow.Blur, _shadow.Color});
    if (_outline.Width > 0.0f)
        paint({.Growth = _outline.Width, .OwnColor = _outline.Color});
    paint({});
}

TextLayout TextBlock::LayOut(std::span<const TextSymbol> symbols, float width, float scale) const
{
    // Without wrapping the width is endless, so only line breaks in the text end a line.
    return TextLayout::Make(symbols,
                            {_typeface, _alignment, _wraps ? width : Infinity, _lineSpacing, _letterSpacing, scale});
}

TextLayout TextBlock::Fit(std::span<const TextSymbol> symbols, Vector2 room) const
{
    // A word cut in two counts as not fitting, even if its pieces do. The small slack absorbs
    // rounding when the box was sized to the text.
    const auto fits = [&](const TextLayout& layout) {
        return !layout.HasCutWord && glm::all(glm::lessThanEqual(layout.Size, room * 1.001f));
    };
    TextLayout whole = LayOut(symbols, room.x, 1.0f);
    if (!_shrinksToFit || fits(whole))
        return whole;

    // Binary search: tooLarge has always failed, and fitting has passed or is still the smallest
    // scale. That smallest scale is used even if the text does not fit at it.
    float fitting = SmallestScale;
    float tooLarge = 1.0f;
    for (int step = 0; step < FitSteps; ++step) {
        const float middle = (fitting + tooLarge) * 0.5f;
        (fits(LayOut(symbols, room.x, middle)) ? fitting : tooLarge) = middle;
    }
    // The last scale tried may have been too large, so the layout is made again at the one to use.
    return LayOut(symbols, room.x, fitting);
}

}  // namespace engine
