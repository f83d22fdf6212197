#pragma once

#include "engine/core/enum_names.h"

#include <cstdint>

namespace battle {

enum class ActionAimMode {
    Direction = 0,  ///< Away from the actor, through the aim point.
    Position = 1,   ///< At a point on the ground.
    Target = 2,     ///< At a character.
    Self = 3,
};
ENUM_NAMES(ActionAimMode, Direction, Position, Target, Self)

/// Which obstacles block the line of sight.
enum class ActionLineOfSightConstraint : std::uint8_t { None = 0, HighObstacles = 1, LowHighObstacles = 3 };
ENUM_NAMES(ActionLineOfSightConstraint, None, HighObstacles, LowHighObstacles)

/// What the actor may not change while the action executes or recovers.
enum class ActionMovementConstraint : std::uint8_t { None = 0, Position = 1, Rotation = 2, All = 3 };
ENUM_NAMES(ActionMovementConstraint, None, Position, Rotation, All)

/// Whether the actor itself can cut an executing action short.
enum class ActionSelfInterruptionMode {
    None = 0,
    Manual = 1,  ///< By asking for it.
    OnMove = 2,  ///< Also by any order to move.
};
ENUM_NAMES(ActionSelfInterruptionMode, None, Manual, OnMove)

}  // namespace battle
