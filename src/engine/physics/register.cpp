/*
 * Makes the physics components known to the type registry, and hooks physics into the simulation
 * phase of the engine's frame.
 */
#include "engine/core/engine.h"
#include "engine/core/per_engine.h"
#include "engine/data/type_registry.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/cloth.h"
#include "engine/physics/dynamics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_contacts.h"

namespace engine {

void RegisterPhysics(TypeRegistry& types)
{
    types.Add<BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterController, Rigidbody, Cloth>();

    Engine::Attach(FramePhase::Simulation, [] {
        // Dynamics goes first, so that entering and leaving triggers is judged after the bodies'
        // step.
        PerEngine<Dynamics>().Step();
        PerEngine<TriggerContacts>().Step();
    });
}

}  // namespace engine
