/*
 * Derives two render sizes that keep the screen's proportions, apart from the fractions of a pixel
 * cut off.
 */
#include "game/render_resolution.h"

#include "engine/math/scalar.h"

#include <algorithm>

namespace game::RenderResolution {

using namespace engine;

namespace {

constexpr int MaxWidth = 1080;
constexpr int MinReducedHeight = 1334;

}  // namespace

Vector2Int LimitWidth(Vector2Int screen)
{
    if (screen.x <= MaxWidth)
        return screen;
    // 1440 x 2880 has aspect 0.5 and becomes 1080 x 2160.
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    return {MaxWidth, TruncateToInt(MaxWidth / aspect)};
}

Vector2Int Reduce(Vector2Int full)
{
    // 1080 x 2400 becomes 720 x 1600. For 750 x 1334, 889 is raised to 1334 and the size stays.
    const int height = std::max(2 * full.y / 3, MinReducedHeight);
    const float scale = static_cast<float>(full.y) / static_cast<float>(height);
    return {TruncateToInt(static_cast<float>(full.x) / scale), height};
}

}  // namespace game::RenderResolution
