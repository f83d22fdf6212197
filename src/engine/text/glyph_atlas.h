#pragma once

#include "engine/core/ref.h"
#include "engine/text/font.h"

#include <map>

namespace engine {

class Texture;

/// The distance fields of all glyphs drawn so far, in one texture that shaders see as "_Glyphs". A glyph is made when
/// it is first drawn, and serves every size. Reach it through PerEngine.
class GlyphAtlas {
public:
    struct Entry {
        Rect Area;  ///< In ems from the pen; empty for a glyph without ink.
        Rect Uv;
    };

    GlyphAtlas();

    const Entry& Find(Typeface typeface, std::uint32_t glyph);

private:
    static constexpr int Side = 2048;  // texels: room for about 700 glyphs

    Entry Pack(const DistanceField& field);

    Ref<Texture> _texture;
    std::map<std::pair<Typeface, std::uint32_t>, Entry> _entries;
    Vector2Int _cursor;
    int _rowHeight = 0;
};

}  // namespace engine
