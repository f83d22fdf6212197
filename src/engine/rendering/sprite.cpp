/*
 * Imports SVG pictures as sprites and rasterises them only when their pixels are wanted. Import
 * reads just the root tag, for the size and border, and keeps the text. Region packs one sprite
 * into the atlas on first use, and PackAll does so for many, with threads for the rasterising
 * alone. Both take a null Page in _region as the sign that a sprite is not yet packed.
 */
#include "engine/rendering/sprite.h"

#include "engine/core/error.h"
#include "engine/core/frame_costs.h"
#include "engine/core/per_engine.h"
#include "engine/rendering/render_scene.h"
#include "engine/rendering/sprite_atlas.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <sstream>
#include <thread>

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
    // The match must follow white space, so that "width=" is not found inside "stroke-width=".
    const std::string key = fmt::format("{}=", attribute);
    std::size_t at = tag.find(key);
    while (at != std::string_view::npos && !std::isspace(static_cast<unsigned char>(tag[at - 1])))
        at = tag.find(key, at + 1);
    if (at == std::string_view::npos)
        return {};

    std::istringstream text{std::string(tag.substr(at + key.size()))};
    text.ignore();  // the quote
    std::vector<float> numbers;
    // Reading ends at the first thing that is no number, as a rule the closing quote.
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
    // Opposite edges are added up: on a picture 32 wide, a left of 20 and a right of 16 make 36
    // and fail.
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
        // Import took only the leading number, so a width of "50%" passed there as 50; here it is
        // held against the decoded picture.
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

void Sprite::PackAll(std::span<const Ref<Sprite>> sprites)
{
    std::vector<const Sprite*> waiting;
    for (const Ref<Sprite>& sprite : sprites) {
        // A sprite's _region is set only at the end, so one listed twice must be dropped here or
        // it would be packed twice.
        if (sprite && !sprite->_region.Page && std::ranges::find(waiting, sprite.Get()) == waiting.end())
            waiting.push_back(sprite.Get());
    }
    if (waiting.empty())
        return;

    const FrameCosts::Measure loading(FrameCost::Loading);
    // Each worker takes the next picture; rasterising touches nothing shared, and the atlas is filled afterwards.
    std::vector<Bitmap> pictures(waiting.size());
    std::vector<std::exception_ptr> errors(waiting.size());
    std::atomic<std::size_t> next = 0;
    const auto rasterize = [&] {
        // The atomic counter gives each index to one worker, which writes only that index's
        // picture and error, so the vectors need no lock.
        for (std::size_t i = next++; i < waiting.size(); i = next++) {
            try {
                pictures[i] = waiting[i]->Rasterize();
            } catch (...) {
                // An exception that left a thread's function would end the program, so it is kept
                // for the calling thread.
                errors[i] = std::current_exception();
            }
        }
    };
    constexpr unsigned MostWorkers = 4;
    // The calling thread counts as a worker: ten sprites on eight hardware threads make four
    // workers, of which three are new threads. The count of hardware threads may be reported as 0,
    // hence the 1.
    const std::size_t workerCount =
        std::min<std::size_t>({std::max(std::thread::hardware_concurrency(), 1u), MostWorkers, waiting.size()});
    {
        // Leaving this block joins the threads, so all the pictures are finished before the atlas
        // reads them.
        std::vector<std::jthread> workers;
        for (std::size_t i = 1; i < workerCount; ++i)
            workers.emplace_back(rasterize);
        rasterize();
    }

    SpriteAtlas& atlas = PerEngine<SpriteAtlas>();
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        // The first error in list order stops the packing; sprites before it keep their regions,
        // and those after it stay unpacked.
        if (errors[i])
            std::rethrow_exception(errors[i]);
        waiting[i]->_region = atlas.Add(pictures[i]);
    }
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
