#pragma once

#include "engine/routines/routine.h"

namespace library {
inline namespace RoutineExtender {

/// `co_await WaitUntilDone(handle)` goes on when that routine has ended.
constexpr engine::Wait WaitUntilDone(engine::RoutineHandle handle)
{
    return engine::Wait(handle);
}

}  // namespace RoutineExtender
}  // namespace library
