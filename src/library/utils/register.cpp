#include "engine/data/type_registry.h"

namespace library {

void RegisterUtils(engine::TypeRegistry&) {}

}  // namespace library
