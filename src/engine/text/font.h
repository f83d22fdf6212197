#pragma once

#include "engine/core/enum_names.h"
#include "engine/math/geometry.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

/// The fonts that come with the game: a clear one for reading, and a fat one for titles and digits.
enum class Typeface { Body, Title };
ENUM_NAMES(Typeface, Body, Title)

/// A glyph's signed distances, bottom row first: 128 on its edge, 255 deep inside, 0 far outside.
struct DistanceField {
    static constexpr float TexelsPerEm = 64.0f;
    /// How far the field reaches to each side of the edge, in ems. Outline and shadow blur must fit in it together.
    static constexpr float Reach = 0.22f;

    Vector2Int Size;
    Rect Area;  ///< In ems from the pen, on the baseline.
    std::vector<std::uint8_t> Texels;
};

/// One font file, open for the engine's life. All lengths are in ems.
class Font {
public:
    struct Glyph {
        std::uint32_t Index = 0;  ///< 0 is the font's mark for a missing character.
        float Advance = 0.0f;
    };

    static Font& Get(Typeface typeface);

    /// `name` is for error messages.
    Font(std::string_view name, std::string bytes);
    ~Font();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float CapHeight() const { return _capHeight; }
    Glyph Find(char32_t character);
    float Kerning(std::uint32_t left, std::uint32_t right) const;
    /// Empty for a glyph without ink.
    DistanceField MakeField(std::uint32_t index) const;

private:
    std::string _bytes;  // FreeType reads them for as long as the face is open
    FT_LibraryRec_* _library = nullptr;
    FT_FaceRec_* _face = nullptr;
    float _emsPerUnit = 0.0f;
    float _capHeight = 0.7f;
    std::unordered_map<char32_t, Glyph> _glyphs;
};

}  // namespace engine
