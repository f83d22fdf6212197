#pragma once

#include "library/pooling/pool_item.h"

namespace engine {
class ParticleSystem;
}

namespace battle {

/// A one-shot particle effect that returns to the pool when it has played out. The system on its own object must play
/// on activation, must not loop, and must report its stop.
class PoolableParticleFX final : public library::PoolItem {
public:
    /// Null before creation, and on an object without one.
    engine::ParticleSystem* GetParticleSystem() const;

protected:
    void OnCreate() override;
    void OnParticlesStopped() override { Unspawn(); }

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
};

}  // namespace battle
