#pragma once

#include "engine/math/geometry.h"
#include "engine/rendering/texture.h"

#include <memory>
#include <span>
#include <string>

namespace engine {

/// The edges of a nine-slice sprite that do not stretch, in pixels.
struct SpriteBorder {
    float Left = 0.0f;
    float Bottom = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;

    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

/// Where a picture lies on one of the shared atlas pages. Pictures on one page can go into one draw call.
struct AtlasRegion {
    const Texture* Page = nullptr;
    Rect UV;
};

/// A picture from an SVG file, as many pixels large as the root element's width and height say. The root's attribute
/// data-border="left bottom right top" makes it nine-slice.
///
/// It serves as a texture of its own in a material, and through Region() as a part of the atlas.
class Sprite final : public Texture {
public:
    Sprite(std::string svg, Vector2Int size, SpriteBorder border);

    static std::unique_ptr<Asset> Import(std::string_view path, std::string_view bytes);

    const SpriteBorder& Border() const { return _border; }
    Bitmap Rasterize() const;

    /// Packs the sprite on first use. Ask only while drawing, so that a run without graphics rasterises nothing.
    const AtlasRegion& Region() const;
    /// Packs those not yet packed, in the order given, as Region() would one by one; the rasterising is shared out
    /// among worker threads.
    static void PackAll(std::span<const Ref<Sprite>> sprites);
    /// A plain white spot of the atlas, for untextured shapes among sprites.
    static const AtlasRegion& WhiteRegion();

protected:
    std::vector<std::uint8_t> MakeBytes() const override;

private:
    std::string _svg;
    SpriteBorder _border;
    mutable AtlasRegion _region;
};

}  // namespace engine
