#pragma once

#include "engine/scene/component.h"

namespace library {

/// Deactivates an object when a wired event asks it to.
class DeactivateGameObject final : public engine::Component {
public:
    /// Unset for this component's own object.
    engine::Ref<engine::SceneObject> GameObjectToDeactivate;

    void Execute();

    static void Describe(engine::TypeBuilder<DeactivateGameObject>& type);
};

}  // namespace library
