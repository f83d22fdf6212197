/*
 * Lists the Segment values for ENUM_NAMES in the enum's own order.
 */
#pragma once

#include "engine/core/enum_names.h"
#include "engine/routines/routine.h"

namespace engine {

ENUM_NAMES(Segment, Frame, PhysicsStep, Slow, RealTime, EndOfFrame)

}  // namespace engine
