#pragma once

#include "engine/scene/component.h"

namespace engine {
class Material;
}

namespace game {

/// As it is created, swaps shared materials on the active renderers in its parent's tree (its own, at the root).
class EnvironmentOverrides final : public engine::Component {
public:
    struct MaterialOverride {
        engine::Ref<engine::Material> Original;
        engine::Ref<engine::Material> New;  ///< None empties the slot.

        static void Describe(engine::TypeBuilder<MaterialOverride>& type);
    };

    static void Describe(engine::TypeBuilder<EnvironmentOverrides>& type);

protected:
    void OnCreate() override;

private:
    std::vector<MaterialOverride> _overrides;
};

}  // namespace game
