/*
 * Adds the physics helper components to the type registry, one call for each.
 */
#include "engine/data/type_registry.h"
#include "library/physics/cone_collider.h"
#include "library/physics/rigidbody_plus.h"

namespace library {

void RegisterPhysicsHelpers(engine::TypeRegistry& types)
{
    types.Add<ConeCollider>();
    types.Add<RigidbodyPlus>();
}

}  // namespace library
