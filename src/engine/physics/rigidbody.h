#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace engine {

enum class RigidbodyConstraints { None = 0, FreezePosition = 1, FreezeRotation = 2, FreezeAll = 3 };
ENUM_NAMES(RigidbodyConstraints, None, FreezePosition, FreezeRotation, FreezeAll)

/// Lets the simulation move an object, with the solid colliders on it and below it as its shape.
///
/// Writing the transform teleports or rescales the body. It leaves the world while inactive, and comes back at rest. A
/// kinematic body is not simulated: its colliders just follow the transform.
class Rigidbody final : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    float Mass() const { return _mass; }
    void SetMass(float mass) { _mass = mass; }
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool isKinematic);
    bool UsesGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity) { _useGravity = useGravity; }
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints) { _constraints = constraints; }

    /// The fastest that the body is pushed out of an overlap, in units a second.
    float MaxDepenetrationVelocity() const { return _maxDepenetrationVelocity; }
    void SetMaxDepenetrationVelocity(float velocity) { _maxDepenetrationVelocity = velocity; }
    /// The solver makes as many passes as the most demanding body asks for, these two counts together.
    int SolverIterations() const { return _solverIterations; }
    void SetSolverIterations(int count) { _solverIterations = count; }
    int SolverVelocityIterations() const { return _solverVelocityIterations; }
    void SetSolverVelocityIterations(int count) { _solverVelocityIterations = count; }

    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity) { _velocity = velocity; }
    /// In radians a second.
    Vector3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vector3 velocity) { _angularVelocity = velocity; }

    /// Acts during the next physics step, whatever the mass.
    void AddAcceleration(Vector3 acceleration);
    /// Changes the velocity at once by `strength`, fading to nothing at `radius` from `center` (0 is no limit). The
    /// push comes from `upwardsModifier` below the centre, and ignores the mass.
    void AddExplosion(float strength, Vector3 center, float radius, float upwardsModifier = 0.0f);

    static void Describe(TypeBuilder<Rigidbody>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DynamicBody;

    bool IsSimulated() const { return _isInWorld && !_isKinematic; }
    void LeaveSimulation();

    float _mass = 1.0f;
    float _linearDamping = 0.0f;  // the share of the velocity that is lost in a second
    float _angularDamping = 0.05f;
    float _friction = 0.6f;
    float _bounciness = 0.0f;
    float _maxDepenetrationVelocity = 10.0f;
    int _solverIterations = 6;
    int _solverVelocityIterations = 1;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    bool _isKinematic = false;
    bool _useGravity = true;

    bool _isInWorld = false;
    Vector3 _velocity = Vectors::Zero;
    Vector3 _angularVelocity = Vectors::Zero;
    Vector3 _acceleration = Vectors::Zero;
};

}  // namespace engine
