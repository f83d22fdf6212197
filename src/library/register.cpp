/*
 * Gathers the registration functions of the library's folders behind a single call. They are
 * declared here by hand instead of through headers, so a new folder needs both a declaration and a
 * call: without the call, its types are silently left out of the registry.
 */
#include "library/register.h"

namespace library {

// Each is defined in the register.cpp of its folder.
void RegisterAudioHelpers(engine::TypeRegistry& types);
void RegisterAnimations(engine::TypeRegistry& types);
void RegisterPhysicsHelpers(engine::TypeRegistry& types);
void RegisterUtils(engine::TypeRegistry& types);
void RegisterPooling(engine::TypeRegistry& types);
void RegisterCamera(engine::TypeRegistry& types);
void RegisterFX(engine::TypeRegistry& types);
void RegisterNavigation(engine::TypeRegistry& types);
void RegisterUI(engine::TypeRegistry& types);
void RegisterDebug(engine::TypeRegistry& types);

void RegisterLibrary(engine::TypeRegistry& types)
{
    RegisterUtils(types);
    RegisterPooling(types);
    RegisterCamera(types);
    RegisterFX(types);
    RegisterNavigation(types);
    RegisterUI(types);
    RegisterDebug(types);
    RegisterAnimations(types);
    RegisterPhysicsHelpers(types);
    RegisterAudioHelpers(types);
}

}  // namespace library
