#include "backend/register.h"

#include "library/register.h"

namespace backend {

// Each is defined in the register.cpp of its folder.

void RegisterBackend(engine::TypeRegistry& types)
{
    library::RegisterLibrary(types);
}

}  // namespace backend
