#pragma once

#include "engine/platform/screen.h"

namespace library {

/// Height over width. Deliberately a little above 16:9, so that such screens are not tall.
inline constexpr float TallScreenRatio = 1.7877778f;

inline bool IsScreenTall()
{
    return static_cast<float>(engine::Screen::Height()) / static_cast<float>(engine::Screen::Width()) > TallScreenRatio;
}

}  // namespace library
