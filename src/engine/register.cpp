#include "engine/register.h"

namespace engine {

// Each is defined in the register.cpp of its folder.

void RegisterEngine([[maybe_unused]] TypeRegistry& types) {}

}  // namespace engine
