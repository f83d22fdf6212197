#pragma once

#include "engine/core/enum_names.h"
#include "engine/math/vector.h"

namespace engine {

/// One of the nine places in a rectangle.
enum class Alignment { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };
ENUM_NAMES(Alignment, BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight)

/// From (0, 0) at the bottom left to (1, 1) at the top right.
inline Vector2 PointOf(Alignment alignment)
{
    const int index = static_cast<int>(alignment);
    return Vector2(index % 3, index / 3) * 0.5f;
}

}  // namespace engine
