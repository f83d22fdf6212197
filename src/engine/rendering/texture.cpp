/*
 * Keeps a texture's pixels in main memory, row after row from the bottom, and tracks the span of
 * changed rows for the back end to fetch. The first write or read makes the buffer through the
 * virtual MakeBytes. The buffer and the span are mutable, so that const access can create the one
 * and reset the other.
 */
#include "engine/rendering/texture.h"

#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"

#include <algorithm>

namespace engine {
namespace {

struct WhiteTexture {
    WhiteTexture() { Map.Write({0, 0}, Bitmap({1, 1}, Pixel::From(Colors::White))); }

    Texture Map{{1, 1}};
};

}  // namespace

Texture::Texture(Vector2Int size, TextureSettings settings) : _settings(settings)
{
    SetSize(size);
}

Texture& Texture::White()
{
    return PerEngine<WhiteTexture>().Map;
}

void Texture::Write(Vector2Int corner, Vector2Int size, std::span<const std::uint8_t> bytes)
{
    // Subtracting the corner from the size, rather than adding it to the extent, keeps huge
    // extents from overflowing.
    if (corner.x < 0 || corner.y < 0 || size.x < 0 || size.y < 0 || size.x > _size.x - corner.x ||
        size.y > _size.y - corner.y)
        Fail("{} x {} pixels at ({}, {}) do not fit the texture", size.x, size.y, corner.x, corner.y);
    const int rowBytes = size.x * BytesPerPixel();
    if (Count(bytes) != rowBytes * size.y)
        Fail("{} x {} pixels take {} bytes, not {}", size.x, size.y, rowBytes * size.y, bytes.size());

    // A partial write has to land on the initial content, so that is made first.
    if (_bytes.empty())
        _bytes = MakeBytes();
    for (int y = 0; y < size.y; ++y) {
        // In a texture 8 pixels wide with 4 bytes a pixel, a write at (2, 1) starts at byte (1 * 8
        // + 2) * 4 = 40.
        const int start = ((corner.y + y) * _size.x + corner.x) * BytesPerPixel();
        std::ranges::copy(bytes.subspan(static_cast<std::size_t>(y) * rowBytes, rowBytes), _bytes.begin() + start);
    }

    // A clean span starts at 0, which would drag the minimum down to the bottom row. Separate
    // writes merge into one span: rows 4 to 6 and then 10 to 12, ends excluded, give 4 to 12.
    const bool wasClean = _changedRows.First == _changedRows.End;
    _changedRows = {wasClean ? corner.y : std::min(_changedRows.First, corner.y),
                    std::max(_changedRows.End, corner.y + size.y)};
}

void Texture::Write(Vector2Int corner, const Bitmap& bitmap)
{
    const std::span<const Pixel> pixels = bitmap.Pixels();
    // A pixel is four bytes here, so a non-empty bitmap fails the byte count check on a
    // single-channel texture.
    Write(corner, bitmap.Size(), {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size_bytes()});
}

std::span<const std::uint8_t> Texture::Bytes() const
{
    if (_bytes.empty())
        _bytes = MakeBytes();
    return _bytes;
}

Texture::Rows Texture::TakeChangedRows() const
{
    // Taking the span also empties it, so only one consumer can rely on it.
    return std::exchange(_changedRows, {});
}

void Texture::SetSize(Vector2Int size)
{
    if (size.x < 1 || size.y < 1 || size.x > MaxSize || size.y > MaxSize)
        Fail("a texture is 1 to {} pixels a side, not {} x {}", MaxSize, size.x, size.y);
    _size = size;
}

std::vector<std::uint8_t> Texture::MakeBytes() const
{
    return std::vector<std::uint8_t>(static_cast<std::size_t>(_size.x) * _size.y * BytesPerPixel());
}

void RenderTexture::Describe(TypeBuilder<RenderTexture>& type)
{
    type.Field("_resolution", &RenderTexture::_resolution);
}

}  // namespace engine
