/*
 * Measures a drag along one of four swipe directions by choosing an axis and a sign, with y
 * growing upwards.
 */
#include "game/input/direction.h"

#include "engine/core/error.h"

namespace game {

using namespace engine;

float DistanceAlong(Direction direction, Vector2 drag)
{
    switch (direction) {
    case Direction::Left: return -drag.x;
    case Direction::Top: return drag.y;
    case Direction::Right: return drag.x;
    case Direction::Bottom: return -drag.y;
    }
    FailOutOfRange("direction", direction);
}

}  // namespace game
