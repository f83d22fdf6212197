#pragma once

#include "engine/core/object.h"

#include <functional>

namespace engine {

/// Runs `call` with the next batch of posted calls (after the frame's routines), unless `owner` has died by then.
void Post(const Object& owner, std::function<void()> call);

}  // namespace engine
