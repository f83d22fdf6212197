#pragma once

#include "engine/math/vector.h"

/// The sizes at which a phone's screen is rendered.
namespace game::RenderResolution {

/// The screen's, scaled down where it is wider than 1080 pixels.
engine::Vector2Int LimitWidth(engine::Vector2Int screen);
/// Two thirds of `full`, but at least 1334 pixels high, even when that is more than `full`.
engine::Vector2Int Reduce(engine::Vector2Int full);

}  // namespace game::RenderResolution
