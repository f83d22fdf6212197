#pragma once

#include "engine/text/flat_quad.h"
#include "engine/text/text_layout.h"

namespace engine {

/// A border round the letters. The width is in ems, so it follows the font size.
struct TextOutline {
    float Width = 0.0f;
    engine::Color Color = Colors::Black;

    static void Describe(TypeBuilder<TextOutline>& type);
};

/// A copy of the outlined letters behind them. Lengths are in ems; a shadow with no offset and no blur is not drawn.
struct TextShadow {
    Vector2 Offset;
    float Blur = 0.0f;
    engine::Color Color = {0.0f, 0.0f, 0.0f, 0.5f};

    static void Describe(TypeBuilder<TextShadow>& type);
};

/// The text and its style: the part that Label and TextRenderer share. See rich_text.h for the tags.
///
/// Writing a value that is already there costs nothing, so callers need not check.
class TextBlock {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string_view text) { Change(_text, text); }
    Typeface GetTypeface() const { return _typeface; }
    void SetTypeface(Typeface typeface) { Change(_typeface, typeface); }
    /// The size of the em, in the object's own units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { Change(_fontSize, size); }
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { Change(_alignment, alignment); }
    void SetWraps(bool wraps) { Change(_wraps, wraps); }
    /// Makes a text that is too large for its box smaller.
    void SetShrinksToFit(bool shrinks) { Change(_shrinksToFit, shrinks); }
    void SetOutline(const TextOutline& outline);
    void SetShadow(const TextShadow& shadow);

    /// The room that the text takes at its full size, in a box of that width.
    Vector2 Measure(float width = Infinity) const;

protected:
    ~TextBlock() = default;

    template <class T>
    static void DescribeText(TypeBuilder<T>& type)
    {
        type.Field("_text", &TextBlock::_text);
        type.Field("_typeface", &TextBlock::_typeface);
        type.Field("_fontSize", &TextBlock::_fontSize);
        type.Field("_alignment", &TextBlock::_alignment);
        type.Field("_wraps", &TextBlock::_wraps);
        type.Field("_shrinksToFit", &TextBlock::_shrinksToFit);
        type.Field("_lineSpacing", &TextBlock::_lineSpacing);
        type.Field("_letterSpacing", &TextBlock::_letterSpacing);
        type.Field("_outline", &TextBlock::_outline);
        type.Field("_shadow", &TextBlock::_shadow);
        type.Method("SetText", &TextBlock::SetText);
    }

    virtual void OnTextChanged() = 0;
    /// Appends the shadows, the outlines, and then the letters and sprites.
    void BuildText(const Rect& box, std::vector<FlatQuad>& quads) const;

private:
    template <class Field, class Value>
    void Change(Field& field, const Value& value)
    {
        if (field == value)
            return;
        field = value;
        OnTextChanged();
    }

    TextLayout LayOut(std::span<const TextSymbol> symbols, float width, float scale) const;
    TextLayout Fit(std::span<const TextSymbol> symbols, Vector2 room) const;

    std::string _text;
    Typeface _typeface = Typeface::Body;
    float _fontSize = 40.0f;
    Alignment _alignment = Alignment::Center;
    bool _wraps = false;
    bool _shrinksToFit = false;
    float _lineSpacing = 1.0f;
    float _letterSpacing = 0.0f;  // ems
    TextOutline _outline;
    TextShadow _shadow;
};

}  // namespace engine
