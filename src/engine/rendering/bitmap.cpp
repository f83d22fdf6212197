/*
 * Holds pictures as RGBA pixels and moves them to and from image files through SDL surfaces.
 * Decode and SavePng turn the rows over, since surfaces start at the top and a Bitmap at the
 * bottom. Pixel access goes through IndexOf, which checks the range, and BleedColors runs Smear
 * along rows and then columns.
 */
#include "engine/rendering/bitmap.h"

#include "engine/core/error.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Takes ownership of the surface, or fails with SDL's message when the call that made it returned
// null.
Surface Checked(SDL_Surface* surface)
{
    if (!surface)
        Fail("{}", SDL_GetError());
    return {surface, SDL_FreeSurface};
}

/// A surface's rows run from the top down.
void* RowFromBottom(SDL_Surface& surface, int y)
{
    // Steps by the pitch, since a surface may pad its rows beyond their pixels.
    return static_cast<std::uint8_t*>(surface.pixels) + std::ptrdiff_t{surface.h - 1 - y} * surface.pitch;
}

std::uint8_t ToByte(float channel)
{
    return static_cast<std::uint8_t>(RoundToInt(Clamp01(channel) * 255.0f));
}

/// Walks a line of pixels, handing each colour on to the clear, colourless pixels that follow it.
void Smear(Pixel* first, std::ptrdiff_t stride, int count, int reach)
{
    Pixel carried;
    int left = 0;
    for (int i = 0; i < count; ++i) {
        Pixel& pixel = first[i * stride];
        // Clear means that all four bytes are zero. A pixel filled by an earlier pass has a
        // colour, so it counts as a source here and passes that colour on. With a reach of 2, red
        // followed by three clear pixels colours the first two and leaves the third.
        if (pixel != Pixel{}) {
            carried = {pixel.r, pixel.g, pixel.b, 0};
            left = reach;
        } else if (left > 0) {
            pixel = carried;
            --left;
        }
    }
}

}  // namespace

Pixel Pixel::From(Color color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Bitmap::Bitmap(Vector2Int size, Pixel fill) : _size(size)
{
    if (size.x < 0 || size.y < 0)
        Fail("a picture cannot be {} x {} pixels", size.x, size.y);
    // The cast comes first, so that the product is not computed in int, where it could overflow.
    _pixels.assign(static_cast<std::size_t>(size.x) * size.y, fill);
}

Bitmap Bitmap::Decode(std::string_view bytes)
{
    const Surface decoded = Checked(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), Count(bytes)), SDL_TRUE));
    // This format lays the bytes out as r, g, b, a, the order of Pixel's fields, so whole rows can
    // be copied.
    const Surface surface = Checked(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    Bitmap bitmap({surface->w, surface->h});
    for (int y = 0; y < surface->h; ++y)
        std::copy_n(static_cast<const Pixel*>(RowFromBottom(*surface, y)), surface->w, &bitmap.At(0, y));
    return bitmap;
}

void Bitmap::SavePng(const std::filesystem::path& file) const
{
    const Surface surface = Checked(SDL_CreateRGBSurfaceWithFormat(0, _size.x, _size.y, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < _size.y; ++y)
        std::memcpy(RowFromBottom(*surface, y), &_pixels[IndexOf(0, y)], sizeof(Pixel) * _size.x);
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
        Fail("cannot write {}: {}", file.string(), SDL_GetError());
}

Pixel& Bitmap::At(int x, int y)
{
    return _pixels[IndexOf(x, y)];
}

Pixel Bitmap::At(int x, int y) const
{
    return _pixels[IndexOf(x, y)];
}

void Bitmap::BleedColors()
{
    constexpr int Reach = 8;  // as far as the smallest mip level mixes
    if (_pixels.empty())
        return;
    for (int y = 0; y < _size.y; ++y) {
        Smear(&At(0, y), 1, _size.x, Reach);
        Smear(&At(_size.x - 1, y), -1, _size.x, Reach);
    }
    // The columns come second and start from the widened rows, which also fills the corners
    // diagonal to a shape.
    for (int x = 0; x < _size.x; ++x) {
        Smear(&At(x, 0), _size.x, _size.y, Reach);
        Smear(&At(x, _size.y - 1), -_size.x, _size.y, Reach);
    }
}

std::size_t Bitmap::IndexOf(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _size.x || y >= _size.y)
        Fail("({}, {}) lies outside a picture of {} x {}", x, y, _size.x, _size.y);
    // Row by row from the bottom: in a picture 4 pixels wide, (1, 2) is at 2 * 4 + 1 = 9.
    return static_cast<std::size_t>(y) * _size.x + x;
}

}  // namespace engine
