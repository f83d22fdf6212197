#pragma once

#include "engine/math/color.h"
#include "engine/math/vector.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// One byte a channel, with straight alpha.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static Pixel From(Color color);
    Color ToColor() const { return Color(r, g, b, a) / 255.0f; }

    friend bool operator==(Pixel, Pixel) = default;
};

/// A picture in memory. Like texture and screen coordinates, its rows run from the bottom up.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(Vector2Int size, Pixel fill = {});

    /// Reads the bytes of an SVG or PNG file, and throws the reason when they are broken.
    static Bitmap Decode(std::string_view bytes);
    void SavePng(const std::filesystem::path& file) const;

    Vector2Int Size() const { return _size; }
    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    /// These two throw outside the picture.
    Pixel& At(int x, int y);
    Pixel At(int x, int y) const;
    std::span<Pixel> Pixels() { return _pixels; }
    std::span<const Pixel> Pixels() const { return _pixels; }

    /// Gives clear pixels the colour of a visible neighbour, so that filtering draws no dark fringe round a shape.
    void BleedColors();

private:
    std::size_t IndexOf(int x, int y) const;

    Vector2Int _size;
    std::vector<Pixel> _pixels;
};

}  // namespace engine
