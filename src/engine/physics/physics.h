#pragma once

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/scene/layers.h"

#include <optional>
#include <span>

namespace engine {

class Collider;

/// Where a ray or a swept shape first touches a collider.
struct CastHit {
    Ref<engine::Collider> Collider;
    Vector3 Point;
    Vector3 Normal;  ///< Out of the collider.
    float Distance = 0.0f;
};

/// Whether a query sees trigger colliders.
enum class Triggers { Include, Ignore };

/// Questions to the physics world. They see the current poses of enabled, active colliders, and allocate nothing.
///
/// A direction need not be a unit vector. A cast with a zero direction or length never hits.
namespace Physics {

inline constexpr Vector3 Gravity{0.0f, -9.81f, 0.0f};

/// The nearest hit. Colliders that the ray starts in are ignored.
std::optional<CastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask = LayerMask::All(),
                               Triggers triggers = Triggers::Include);
/// The nearest hit. Colliders that the sphere starts in are ignored.
std::optional<CastHit> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                  LayerMask mask = LayerMask::All(), Triggers triggers = Triggers::Include);
/// Fills `hits` with one hit for each collider on the way, nearest first, and returns their number. A collider that the
/// box starts in is hit at distance 0, with a normal against the direction.
int BoxCastAll(Vector3 center, Vector3 halfExtents, Quaternion rotation, Vector3 direction, float maxDistance,
               std::span<CastHit> hits, LayerMask mask = LayerMask::All(), Triggers triggers = Triggers::Include);

/// Whether any collider overlaps the sphere.
bool CheckSphere(Vector3 center, float radius, LayerMask mask = LayerMask::All(),
                 Triggers triggers = Triggers::Include);
/// Fills `colliders` with those that overlap the sphere, nearest first, and returns their number.
int OverlapSphere(Vector3 center, float radius, std::span<Ref<Collider>> colliders, LayerMask mask = LayerMask::All(),
                  Triggers triggers = Triggers::Include);

}  // namespace Physics
}  // namespace engine
