/*
 * Places pictures on large textures in rows called shelves, each filled from left to right. Add
 * pads a picture, asks FindShelf for room and writes it there, while one too large for a shared
 * page gets a page of its own.
 */
#include "engine/rendering/sprite_atlas.h"

#include <algorithm>

namespace engine {
namespace {

// A picture and its margin fill whole pixels of the smallest mip level, so neighbours never mix.
constexpr int Cell = 1 << SpriteAtlas::MipLevels;
constexpr int Margin = Cell / 2;

Bitmap WithMargin(const Bitmap& bitmap)
{
    // Room for both margins, rounded up to whole cells: a width of 10 becomes 24, with 4 pixels to
    // the left and 10 to the right. These repeat the picture's edge pixels.
    Bitmap padded((bitmap.Size() + 2 * Margin + Cell - 1) / Cell * Cell);
    for (int y = 0; y < padded.Height(); ++y) {
        const auto from = bitmap.Pixels().begin() + Clamp(y - Margin, 0, bitmap.Height() - 1) * bitmap.Width();
        Pixel* to = std::fill_n(&padded.At(0, y), Margin, from[0]);
        to = std::copy_n(from, bitmap.Width(), to);
        std::fill_n(to, padded.Width() - bitmap.Width() - Margin, from[bitmap.Width() - 1]);
    }
    return padded;
}

}  // namespace

SpriteAtlas::SpriteAtlas()
{
    _white = Add(Bitmap({Cell, Cell}, Pixel::From(Colors::White)));
    // With no size, the region gives every corner of a shape the same point in the middle of the
    // white square.
    _white.UV = {_white.UV.Center(), {}};
}

AtlasRegion SpriteAtlas::Add(const Bitmap& bitmap)
{
    const Bitmap padded = WithMargin(bitmap);
    // A width of 2040 pads to exactly 2048 and still fits; 2041 pads to 2056 and does not.
    if (padded.Width() > PageSize || padded.Height() > PageSize) {
        Texture& page = AddPage(bitmap.Size());
        page.Write({0, 0}, bitmap);
        return {&page, {{0.0f, 0.0f}, {1.0f, 1.0f}}};
    }

    Shelf& shelf = FindShelf(padded.Size());
    const Vector2Int corner = shelf.Free;
    shelf.Free.x += padded.Width();
    shelf.Page->Write(corner, padded);
    return {shelf.Page, {Vector2(corner + Margin) / float{PageSize}, Vector2(bitmap.Size()) / float{PageSize}}};
}

SpriteAtlas::Shelf& SpriteAtlas::FindShelf(Vector2Int size)
{
    Shelf* best = nullptr;
    for (Shelf& shelf : _shelves) {
        // A shelf more than twice the picture's height is refused, so low pictures do not use up
        // tall shelves.
        const bool fits = shelf.Free.x + size.x <= PageSize && size.y <= shelf.Height && shelf.Height <= 2 * size.y;
        if (fits && (!best || shelf.Height < best->Height))
            best = &shelf;
    }
    if (best)
        return *best;

    // With no shelf yet, top starts at the page's end, which forces the first page.
    const int top = _shelves.empty() ? PageSize : _shelves.back().Free.y + _shelves.back().Height;
    if (top + size.y > PageSize)
        return _shelves.emplace_back(Shelf{&AddPage({PageSize, PageSize}), {0, 0}, size.y});
    return _shelves.emplace_back(Shelf{_shelves.back().Page, {0, top}, size.y});
}

Texture& SpriteAtlas::AddPage(Vector2Int size)
{
    // Regions and shelves point at the textures, which stay in place when the vector of pointers
    // grows.
    return *_pages.emplace_back(std::make_unique<Texture>(size, TextureSettings{.MipLevels = MipLevels}));
}

}  // namespace engine
