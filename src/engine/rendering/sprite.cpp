#include "engine/rendering/sprite.h"

#include "engine/core/error.h"
#include "engine/core/frame_costs.h"
#include "engine/core/per_engine.h"
#include "engine/rendering/render_scene.h"
#include "engine/rendering/sprite_atlas.h"

#include <sstream>

namespace engine {
namespace {

std::string_view RootTag(std::string_view svg)
{
    const std::size_t start = svg.find("<svg");
    if (start == std::string_view::npos || svg.find("</svg>", start) == std::string_view::npos)
        Fail("there is no whole <svg> element");
    return svg.substr(start, svg.find('>', start) - start);
}

/// The leading numbers of an attribute's value; none when it is missing.
std::vector<float> NumbersOf(std::string_view tag, std::string_view attribute)
{
    const std::string key = fmt::format("{}=", attribute);
    std::size_t at = tag.find(key);
    while (at != std::string_view::npos && !std::isspace(static_cast<unsigned char>(tag[at - 1])))
        at = tag.find(key, at + 1);
    if (at == std::string_view::npos)
        return {};

    std::istringstream text{std::string(tag.substr(at + key.size()))};
    text.ignore();  // the quote
    std::vector<float> numbers;
    for (float number = 0.0f; text >> number;)
        numbers.push_back(number);
    return numbers;
}

int LengthOf(std::string_view tag, std::string_view attribute)
{
    const std::vector<float> numbers = NumbersOf(tag, attribute);
    if (numbers.size() != 1)
        Fail("the <svg> element needs a {} in pixels", attribute);
    return CeilToInt(numbers[0]);
}

SpriteBorder BorderOf(std::string_view tag, Vector2 size)
{
    if (tag.find("data-border") == std::string_view::npos)
        return {};
    const std::vector<float> edges = NumbersOf(tag, "data-border");
    if (edges.size() != 4 || std::ranges::min(edges) < 0.0f || edges[0] + edges[2] > size.x ||
        edges[1] + edges[3] > size.y)
        Fail("data-border must be four lengths that fit the picture: left, bottom, right, top");
    return {edges[0], edges[1], edges[2], edges[3]};
}

}  // namespace

Sprite::Sprite(std::string svg, Vector2Int size, SpriteBorder border)
    : Texture(size, {.MipLevels = SpriteAtlas::MipLevels}), _svg(std::move(svg)), _border(border)
{
}

std::unique_ptr<Asset> Sprite::Import(std::string_view /*path*/, std::string_view bytes)
{
    const std::string_view tag = RootTag(bytes);
    const Vector2Int size{LengthOf(tag, "width"), LengthOf(tag, "height")};
    auto sprite = std::make_unique<Sprite>(std::string(bytes), size, BorderOf(tag, size));
    PerEngine<RenderScene>().LoadedSprites.emplace_back(*sprite);
    return sprite;
}

Bitmap Sprite::Rasterize() const
{
    try {
        Bitmap bitmap = Bitmap::Decode(_svg);
        if (bitmap.Size() != Size())
            Fail("its width and height must be in pixels");
        bitmap.BleedColors();
        return bitmap;
    } catch (const Error& error) {
        Fail("{}: {}", Path(), error.what());
    }
}

const AtlasRegion& Sprite::Region() const
{
    if (!_region.Page) {
        const FrameCosts::Measure loading(FrameCost::Loading);
        _region = PerEngine<SpriteAtlas>().Add(Rasterize());
    }
    return _region;
}

const AtlasRegion& Sprite::WhiteRegion()
{
    return PerEngine<SpriteAtlas>().White();
}

std::vector<std::uint8_t> Sprite::MakeBytes() const
{
    const Bitmap bitmap = Rasterize();
    const auto* first = reinterpret_cast<const std::uint8_t*>(bitmap.Pixels().data());
    return {first, first + bitmap.Pixels().size_bytes()};
}

}  // namespace engine
