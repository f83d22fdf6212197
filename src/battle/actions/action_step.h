#pragma once

#include "engine/core/enum_names.h"

namespace battle {

enum class ActionStep {
    None = 0,
    Aiming = 1,        ///< The actor shows where the action would go.
    PreExecuting = 2,  ///< Ordered: the actor approaches, turns and casts.
    Executing = 3,
    Recovering = 4,
};
ENUM_NAMES(ActionStep, None, Aiming, PreExecuting, Executing, Recovering)

}  // namespace battle
