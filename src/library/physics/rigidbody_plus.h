#pragma once

#include "engine/scene/component.h"

namespace engine {
class Rigidbody;
}

namespace library {

/// Scales the gravity that the rigid body beside it feels while it moves, and can limit how fast it leaves overlaps.
///
/// With a multiplier of 1 it has nothing to do, and disables itself.
class RigidbodyPlus final : public engine::Component {
public:
    float MaxDepenetrationVelocity() const { return _maxDepenetrationVelocity; }
    /// A negative value is ignored.
    void SetMaxDepenetrationVelocity(float velocity);

    static void Describe(engine::TypeBuilder<RigidbodyPlus>& type);

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    float _gravityMultiplier = 1.0f;
    float _maxDepenetrationVelocity = -1.0f;  // negative leaves the body's own
    engine::Ref<engine::Rigidbody> _rigidbody;
};

}  // namespace library
