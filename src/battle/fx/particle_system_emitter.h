#pragma once

#include "engine/scene/component.h"

namespace engine {
class ParticleSystem;
}

namespace battle {

/// Lets all particle systems on and below its object emit just while it is enabled. Their particles live on.
class ParticleSystemEmitter final : public engine::Component {
protected:
    void OnCreate() override;
    void OnEnable() override { SetEmitting(true); }
    void OnDisable() override { SetEmitting(false); }

private:
    void SetEmitting(bool emitting) const;

    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
};

}  // namespace battle
