/*
 * Places symbols on lines. Make runs three steps: Shape picks a font, glyph and advance for each
 * symbol, BreakLines groups them into lines no wider than the wrap width where possible, and a
 * last pass sets the pens. The vertical axis points up, so lines run towards negative y until the
 * final shift. Shaped entries and symbols share their indices throughout.
 */
#include "engine/text/text_layout.h"

#include "engine/core/error.h"

#include <algorithm>

namespace engine {
namespace {

// In ems. Capitals sit in the middle of a line, whatever the font claims, so that a centred caption looks centred.
constexpr float LineHeight = 1.2f;
constexpr float SpriteAdvance = 1.2f;
// So that a text still fits a box that was sized to it, after rounding.
constexpr float WrapTolerance = 1.0001f;

struct Shaped {
    Typeface Face = Typeface::Body;
    std::uint32_t Glyph = 0;
    float Kerning = 0.0f;  // against the symbol before
    float Advance = 0.0f;
};

struct Line {
    int Begin = 0;
    int End = 0;  // before any trailing spaces
    float Width = 0.0f;
};

std::vector<Shaped> Shape(std::span<const TextSymbol> symbols, const TextLayout::Options& options)
{
    const Typeface otherFace = options.Face == Typeface::Body ? Typeface::Title : Typeface::Body;
    std::vector<Shaped> shaped;
    // Each symbol gets exactly one entry, line breaks and sprites included, or the shared indices
    // would drift apart.
    shaped.reserve(symbols.size());
    for (const TextSymbol& symbol : symbols) {
        const float size = symbol.Size * options.Scale;
        if (!symbol.SpriteName.empty()) {
            shaped.push_back({.Advance = SpriteAdvance * size});
            continue;
        }

        Typeface face = options.Face;
        // The other font steps in only if it has the character. If neither does, the chosen font's
        // own missing mark is shown.
        if (Font::Get(face).Find(symbol.Character).Index == 0 && Font::Get(otherFace).Find(symbol.Character).Index != 0)
            face = otherFace;
        Font& font = Font::Get(face);
        const Font::Glyph glyph = font.Find(symbol.Character);
        // Glyph indices mean something only within one font, so a pair split across two fonts is
        // not kerned.
        const bool isKerned = !shaped.empty() && shaped.back().Face == face;
        const float kerning = isKerned ? font.Kerning(shaped.back().Glyph, glyph.Index) : 0.0f;
        shaped.push_back({face, glyph.Index, kerning * size, (glyph.Advance + options.LetterSpacing) * size});
    }
    return shaped;
}

// Greedy: `line` ends at the last visible symbol, `upToSpace` is the line as it stood at the last
// space, and `pen` also counts spaces. With a width of 10, letters of 3 and a space of 2, "ab cd"
// reaches 11 at the 'c', so the line ends after "ab" with width 6 and the next begins at 'c'.
std::vector<Line> BreakLines(std::span<const TextSymbol> symbols, const std::vector<Shaped>& shaped, float maxWidth,
                             bool& hasCutWord)
{
    std::vector<Line> lines;
    Line line;
    Line upToSpace;
    float pen = 0.0f;
    const auto finish = [&](const Line& finished, int next) {
        lines.push_back(finished);
        // `finished` refers to `line` or `upToSpace`, so it has to be stored before both are
        // reset.
        line = upToSpace = {next, next};
        pen = 0.0f;
        return next;
    };

    for (int i = 0; i < Count(symbols);) {
        const char32_t character = symbols[i].Character;
        // A line's first symbol is kerned against nothing: its neighbour is on the line before.
        const float end = pen + (i == line.Begin ? 0.0f : shaped[i].Kerning) + shaped[i].Advance;
        if (character == '\n') {
            i = finish(line, i + 1);
        } else if (character == ' ') {
            upToSpace = line;
            pen = end;
            ++i;
        } else if (end <= maxWidth || line.End == line.Begin) {
            // A line's first visible symbol is placed even if it is too wide; otherwise the loop
            // would never get past it.
            line.Width = pen = end;
            line.End = ++i;
        } else if (upToSpace.End > upToSpace.Begin) {
            // Goes back to the start of the word that overflowed, which is then measured again on
            // the new line. The skipping stops at that word at the latest.
            int next = upToSpace.End;
            while (symbols[next].Character == ' ')
                ++next;
            i = finish(upToSpace, next);
        } else {
            // No earlier space to break at, so the word itself is split before this symbol.
            hasCutWord = true;
            i = finish(line, i);
        }
    }
    // Added even when empty, so a text ending in a line break has a blank last line.
    lines.push_back(line);
    return lines;
}

/// The largest symbol's; an empty line takes that of its line break.
float SizeOfLine(std::span<const TextSymbol> symbols, const Line& line)
{
    // The blank line after a final break begins past the end, so it takes the size of the last
    // symbol, the break itself. The list must not be empty.
    float size = symbols[std::min(line.Begin, Count(symbols) - 1)].Size;
    for (int i = line.Begin; i < line.End; ++i)
        size = std::max(size, symbols[i].Size);
    return size;
}

}  // namespace

TextLayout TextLayout::Make(std::span<const TextSymbol> symbols, const Options& options)
{
    TextLayout layout;
    if (symbols.empty())
        return layout;

    const std::vector<Shaped> shaped = Shape(symbols, options);
    const std::vector<Line> lines = BreakLines(symbols, shaped, options.WrapWidth * WrapTolerance, layout.HasCutWord);
    const float capHeight = Font::Get(options.Face).CapHeight();
    const Vector2 align = PointOf(options.Align);

    layout.Items.reserve(symbols.size());
    float top = 0.0f;
    for (const Line& line : lines) {
        const float lineSize = SizeOfLine(symbols, line) * options.Scale;
        // Centres the capitals in the line: with a cap height of 0.7 and size 40, the baseline is
        // 38 below the top and the capitals reach up 28, leaving 10 above and 10 below in a line
        // of 48.
        Vector2 pen(-line.Width * align.x, top - (LineHeight + capHeight) * 0.5f * lineSize);
        for (int i = line.Begin; i < line.End; ++i) {
            const float size = symbols[i].Size * options.Scale;
            if (i > line.Begin)
                pen.x += shaped[i].Kerning;
            // A sprite's pen is its centre, halfway along its advance and up the capitals.
            if (!symbols[i].SpriteName.empty())
                layout.Items.push_back(
                    {.Symbol = i, .Pen = pen + Vector2(SpriteAdvance, capHeight) * (0.5f * size), .Size = size});
            else if (symbols[i].Character != ' ')
                layout.Items.push_back({i, shaped[i].Face, shaped[i].Glyph, pen, size});
            pen.x += shaped[i].Advance;
        }
        // Line spacing widens only the gaps between lines: two lines of size 40 with a spacing of
        // 1.5 are 72 + 48 = 120 high.
        layout.Size = {std::max(layout.Size.x, line.Width), LineHeight * lineSize - top};
        top -= LineHeight * lineSize * options.LineSpacing;
    }

    // Until now the block's top was at zero. The shift needs the full height, so it comes last:
    // align.y = 1 leaves the top there, and 0 puts the bottom there.
    for (Item& item : layout.Items)
        item.Pen.y += layout.Size.y * (1.0f - align.y);
    layout.LineCount = Count(lines);
    return layout;
}

}  // namespace engine
