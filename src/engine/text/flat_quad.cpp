/*
 * Clips convex quads against a line, interpolating texture coordinates at the cuts, and divides
 * each result into quads again.
 */
#include "engine/text/flat_quad.h"

#include <algorithm>

namespace engine {

void CutQuads(std::vector<FlatQuad>& quads, Vector2 normal, float distance)
{
    std::vector<FlatQuad> kept;
    kept.reserve(quads.size());
    for (FlatQuad& quad : quads) {
        // A straight cut adds at most one corner to a convex shape; the rest is room for rounding.
        std::array<FlatQuad::Corner, 8> corners;
        int count = 0;
        for (int i = 0; i < 4; ++i) {
            const FlatQuad::Corner& from = quad.Corners[i];
            const FlatQuad::Corner& to = quad.Corners[(i + 1) % 4];
            const float fromDepth = Dot(normal, from.Position) - distance;
            const float toDepth = Dot(normal, to.Position) - distance;
            if (fromDepth >= 0.0f)
                corners[count++] = from;
            // Strictly negative, so a corner exactly on the line is kept once by the test above
            // and not added again as a crossing.
            if (fromDepth * toDepth < 0.0f) {
                const float t = fromDepth / (fromDepth - toDepth);
                corners[count++] = {glm::mix(from.Position, to.Position, t), glm::mix(from.Uv, to.Uv, t)};
            }
        }

        // Fans out from the first corner. Five corners give 0, 1, 2, 3 and 0, 3, 4, 4; fewer than
        // three give nothing.
        for (int i = 1; i + 1 < count; i += 2) {
            quad.Corners = {corners[0], corners[i], corners[i + 1], corners[std::min(i + 2, count - 1)]};
            kept.push_back(quad);
        }
    }
    quads = std::move(kept);
}

}  // namespace engine
