#pragma once

#include "engine/core/enum_names.h"

namespace battle {

/// The first four tell an aiming player whether the ability can be cast; Danger warns of an area about to be hit.
enum class AbilityCursorDisplayState {
    Available = 0,
    CastingInProgress = 1,
    CastingSuspended = 2,
    Unavailable = 3,
    Danger = 4,
};
ENUM_NAMES(AbilityCursorDisplayState, Available, CastingInProgress, CastingSuspended, Unavailable, Danger)

/// The set of colours in which a danger is shown.
enum class AbilityCursorDangerDisplay { None = 0, Physical = 1, Magical = 2 };
ENUM_NAMES(AbilityCursorDangerDisplay, None, Physical, Magical)

}  // namespace battle
