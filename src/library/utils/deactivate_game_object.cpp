/*
 * Switches off the wired object or, when none was wired, the component's own.
 */
#include "library/utils/deactivate_game_object.h"

#include "engine/data/type_builder.h"

namespace library {

using namespace engine;

void DeactivateGameObject::Describe(TypeBuilder<DeactivateGameObject>& type)
{
    type.Field("GameObjectToDeactivate", &DeactivateGameObject::GameObjectToDeactivate);
    type.Method("Execute", &DeactivateGameObject::Execute);
}

void DeactivateGameObject::Execute()
{
    // A reference that was set but whose object is gone does nothing; it must not fall back to
    // this object.
    if (!GameObjectToDeactivate.IsSet())
        GetObject().SetActive(false);
    else if (GameObjectToDeactivate)
        GameObjectToDeactivate->SetActive(false);
}

}  // namespace library
