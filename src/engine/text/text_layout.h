#pragma once

#include "engine/text/alignment.h"
#include "engine/text/font.h"
#include "engine/text/rich_text.h"

#include <span>

namespace engine {

/// Symbols broken into lines and placed about the origin.
struct TextLayout {
    /// The side of an inline sprite's square, in ems.
    static constexpr float SpriteSize = 1.05f;

    struct Options {
        Typeface Face = Typeface::Body;
        Alignment Align = Alignment::Center;  ///< Which point of the block lies on the origin.
        float WrapWidth = Infinity;
        float LineSpacing = 1.0f;
        float LetterSpacing = 0.0f;  ///< In ems.
        float Scale = 1.0f;          ///< Of all the symbols' sizes.
    };

    struct Item {
        int Symbol = 0;  ///< Its index.
        Typeface Face = Typeface::Body;
        std::uint32_t Glyph = 0;
        Vector2 Pen;  ///< A glyph's origin on the baseline, or a sprite's centre.
        float Size = 0.0f;
    };

    static TextLayout Make(std::span<const TextSymbol> symbols, const Options& options);

    std::vector<Item> Items;  ///< Without the white space.
    Vector2 Size;
    int LineCount = 0;
    /// A word was too long for a line of its own, and had to be cut.
    bool HasCutWord = false;
};

}  // namespace engine
