/*
 * Adds the missing share of gravity to a rigid body at each physics step and passes on its
 * depenetration limit at creation.
 */
#include "library/physics/rigidbody_plus.h"

#include "engine/data/type_builder.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace library {

using namespace engine;

namespace {

constexpr float MinExtraGravity = 0.001f;
/// A body that lies still is left alone.
constexpr float MinSqrSpeed = 0.1f;

}  // namespace

void RigidbodyPlus::Describe(TypeBuilder<RigidbodyPlus>& type)
{
    type.Requires<Rigidbody>();
    type.Field("_gravityMultiplier", &RigidbodyPlus::_gravityMultiplier);
    type.Field("_maxDepenetrationVelocity", &RigidbodyPlus::_maxDepenetrationVelocity);
}

void RigidbodyPlus::SetMaxDepenetrationVelocity(float velocity)
{
    // The default of -1 also comes through here from OnCreate, and so leaves the body's own limit
    // in place.
    if (velocity < 0.0f)
        return;
    RequireComponent<Rigidbody>().SetMaxDepenetrationVelocity(velocity);
    _maxDepenetrationVelocity = velocity;
}

void RigidbodyPlus::OnCreate()
{
    _rigidbody = RequireComponent<Rigidbody>();
    SetMaxDepenetrationVelocity(_maxDepenetrationVelocity);
}

void RigidbodyPlus::OnPhysicsStep()
{
    // The body already feels normal gravity once, so only the difference is added: a multiplier of
    // 2.5 adds 1.5 times gravity, and 0.5 takes half away.
    const float extra = _gravityMultiplier - 1.0f;
    if (std::abs(extra) < MinExtraGravity) {
        SetEnabled(false);
        return;
    }

    Rigidbody& body = *_rigidbody;
    if (!body.IsKinematic() && body.UsesGravity() && SqrLength(body.Velocity()) >= MinSqrSpeed)
        body.AddAcceleration(Physics::Gravity * extra);
}

}  // namespace library
