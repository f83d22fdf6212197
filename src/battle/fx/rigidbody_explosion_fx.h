#pragma once

#include "library/pooling/pool_item.h"

#include <optional>

namespace engine {
class Rigidbody;
}

namespace battle {

/// A set of debris that waits assembled and inactive inside its owner, bursts apart, lies a while, and hands itself to
/// the pool. Being disabled assembles it again.
class RigidbodyExplosionFX final : public library::PoolItem {
public:
    // Seconds for which the pieces lie after the push, and in which they then shrink.
    static constexpr float UnspawnDelay = 3.5f;
    static constexpr float ShrinkDuration = 0.5f;

    /// Starts at its parent's origin and leaves that parent for the battle's FX holder. The push comes from `origin`, a
    /// point of the world, or else from the set's own position. A burst that is still going on starts over.
    void PlayExplosion(std::optional<engine::Vector3> origin = std::nullopt);

    /// The bodies on its object and on the descendants that were active at creation.
    const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return _rigidbodies; }

    static void Describe(engine::TypeBuilder<RigidbodyExplosionFX>& type);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    struct Pose {
        engine::Vector3 Position;
        engine::Quaternion Rotation;
        engine::Vector3 Scale;
    };

    template <class Action>
    void ForEachPiece(Action action) const;
    engine::Routine Explode(std::optional<engine::Vector3> origin);
    engine::Routine Shrink();

    float _delay = -1.0f;  // seconds before the push; 0 or less is none
    float _explosionForce = 12.0f;
    float _radius = 3.0f;
    float _upwardModifier = 1.0f;
    bool _shrinkBeforeUnspawn = false;

    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
    std::vector<Pose> _startPoses;  // local, one for each body
};

}  // namespace battle
