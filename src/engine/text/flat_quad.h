#pragma once

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

#include <array>
#include <vector>

namespace engine {

class Texture;

/// What text and UI are drawn from: a convex patch of a sprite, of a glyph, or of plain colour.
struct FlatQuad {
    /// The shader reads these numbers.
    enum class Kind { Plain = 0, Sprite = 1, Glyph = 2 };

    struct Corner {
        Vector2 Position;
        Vector2 Uv;
    };

    static std::array<Corner, 4> CornersOf(const Rect& area, const Rect& uv)
    {
        return {{{area.Min, uv.Min},
                 {{area.Min.x, area.Max().y}, {uv.Min.x, uv.Max().y}},
                 {area.Max(), uv.Max()},
                 {{area.Max().x, area.Min.y}, {uv.Max().x, uv.Min.y}}}};
    }

    std::array<Corner, 4> Corners;  ///< Clockwise. A triangle repeats its last corner.
    Kind Paint = Kind::Plain;
    Ref<const Texture> Sheet;  ///< Where a sprite's pixels are.
    Color OwnColor = Colors::White;
    /// Whether the owner's colour multiplies it. The owner's alpha always does.
    bool TakesColor = true;
    float Edge = 0.5f;  ///< The value of the distance field at which a glyph ends.
    float Blur = 0.0f;  ///< In the same units.
};

/// Keeps the parts where `Dot(normal, position) >= distance`.
void CutQuads(std::vector<FlatQuad>& quads, Vector2 normal, float distance);

}  // namespace engine
