/*
 * Packs distance fields into one texture, row after row, and remembers where each one went. Find
 * has Font build a field and Pack place it when a glyph is first asked for; entries are never
 * removed, so the texture only fills up.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/rendering/graphics.h"
#include "engine/rendering/property_block.h"
#include "engine/rendering/texture.h"

#include <algorithm>

namespace engine {

GlyphAtlas::GlyphAtlas() : _texture(Assets::Create<Texture>(Vector2Int(Side), TextureSettings{.SingleChannel = true}))
{
    Graphics::Globals().SetTexture(PropertyId("_Glyphs"), _texture.Get());
}

const GlyphAtlas::Entry& GlyphAtlas::Find(Typeface typeface, std::uint32_t glyph)
{
    const auto [entry, isNew] = _entries.try_emplace({typeface, glyph});
    // A glyph that is blank or did not fit keeps its empty entry, so it is neither built nor
    // warned about again.
    if (isNew)
        entry->second = Pack(Font::Get(typeface).MakeField(glyph));
    return entry->second;
}

GlyphAtlas::Entry GlyphAtlas::Pack(const DistanceField& field)
{
    if (field.Texels.empty())
        return {};

    // With the cursor at x = 2000, a field 61 wide would end at 2061, past 2048, so it starts a
    // new row beyond the tallest field of this one.
    if (_cursor.x + field.Size.x > Side) {
        _cursor = {0, _cursor.y + _rowHeight};
        _rowHeight = 0;
    }
    if (field.Size.x > Side || _cursor.y + field.Size.y > Side) {
        Log::Warning("The glyph atlas is full: a character is left out");
        return {};
    }

    // Fields are zero along their borders, so neighbours need no gap.
    const Vector2Int corner = _cursor;
    _texture->Write(corner, field.Size, field.Texels);
    _cursor.x += field.Size.x;
    _rowHeight = std::max(_rowHeight, field.Size.y);
    return {field.Area, {Vector2(corner) / Vector2(Side), Vector2(field.Size) / Vector2(Side)}};
}

}  // namespace engine
