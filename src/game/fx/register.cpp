#include "engine/data/type_registry.h"
#include "game/fx/environment_lighting.h"
#include "game/fx/environment_overrides.h"

namespace game {

void RegisterFX(engine::TypeRegistry& types)
{
    types.Add<EnvironmentLighting, EnvironmentOverrides>();
}

}  // namespace game
