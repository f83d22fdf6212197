/*
 * Keeps a body's place in Dynamics in line with two flags, whether it is in the world and whether
 * it is kinematic, and gathers the pushes it is given. Enabling, disabling and a kinematic change
 * each ask IsSimulated at the right side of the flag's change, since the answer depends on it.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "engine/physics/dynamics.h"

#include <algorithm>

namespace engine {
namespace {

/// The middle of a body's colliders: the pieces of a broken model often share one origin.
Vector3 CenterOfMass(const Rigidbody& body)
{
    Vector3 sum = Vectors::Zero;
    float count = 0.0f;
    for (const Ref<Collider>& collider : body.GetComponentsInChildren<Collider>()) {
        // A collider below a nested Rigidbody counts for that body, not for this one.
        if (collider->IsEnabled() && !collider->IsTrigger() && collider->GetComponentInParent<Rigidbody>() == &body) {
            sum += collider->WorldBounds().Center;
            ++count;
        }
    }
    // A plain mean, whatever the colliders' sizes: centres at x = 0 and x = 4 give 2. Without a
    // counted collider the transform's position stands in.
    return count > 0.0f ? sum / count : body.GetTransform().Position();
}

}  // namespace

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type)
{
    type.Field("_mass", &Rigidbody::_mass);
    type.Field("_linearDamping", &Rigidbody::_linearDamping);
    type.Field("_angularDamping", &Rigidbody::_angularDamping);
    type.Field("_friction", &Rigidbody::_friction);
    type.Field("_bounciness", &Rigidbody::_bounciness);
    type.Field("_maxDepenetrationVelocity", &Rigidbody::_maxDepenetrationVelocity);
    type.Field("_solverIterations", &Rigidbody::_solverIterations);
    type.Field("_solverVelocityIterations", &Rigidbody::_solverVelocityIterations);
    type.Field("_constraints", &Rigidbody::_constraints);
    type.Field("_isKinematic", &Rigidbody::_isKinematic);
    type.Field("_useGravity", &Rigidbody::_useGravity);
}

void Rigidbody::SetKinematic(bool isKinematic)
{
    // Setting the same value again would otherwise take a simulated body out and back in, and so
    // wipe its velocity.
    if (isKinematic == _isKinematic)
        return;
    if (IsSimulated())
        LeaveSimulation();
    _isKinematic = isKinematic;
    if (IsSimulated())
        PerEngine<Dynamics>().Add(*this);
}

// Calls add up. Those made while the body is not simulated are dropped.
void Rigidbody::AddAcceleration(Vector3 acceleration)
{
    if (IsSimulated())
        _acceleration += acceleration;
}

void Rigidbody::AddExplosion(float strength, Vector3 center, float radius, float upwardsModifier)
{
    if (!IsSimulated())
        return;
    const Vector3 position = CenterOfMass(*this);
    // With a radius of 10, a body at distance 4 gets 0.6 of the strength, and one beyond 10 gets
    // none.
    const float share = radius > 0.0f ? std::max(0.0f, 1.0f - Distance(position, center) / radius) : 1.0f;
    // Only the direction uses the lowered centre; the fading above is measured from the real one.
    _velocity += Normalized(position - (center + Vectors::Down * upwardsModifier)) * (strength * share);
}

void Rigidbody::OnEnable()
{
    _isInWorld = true;
    if (IsSimulated())
        PerEngine<Dynamics>().Add(*this);
}

void Rigidbody::OnDisable()
{
    // Asked while the flag is still set; afterwards the answer would be no, and Dynamics would
    // keep the body.
    if (IsSimulated())
        LeaveSimulation();
    _isInWorld = false;
}

void Rigidbody::LeaveSimulation()
{
    PerEngine<Dynamics>().Remove(*this);
    _velocity = _angularVelocity = _acceleration = Vectors::Zero;
}

}  // namespace engine
