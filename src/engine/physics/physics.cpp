/*
 * Answers casts and overlap questions in two stages: the collision world first names the proxies
 * near a box around the shape's whole way, then an exact test against each proxy's shape decides.
 * A ray is a sphere of radius zero, and it shares one cast routine with spheres and boxes. Hits
 * are gathered in a single list per engine and handed on as a view of it, so each public function
 * copies out what it returns before another query empties the list.
 */
#include "engine/physics/physics.h"

#include "engine/core/per_engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_world.h"

#include <algorithm>

namespace engine::Physics {
namespace {

/// Keeps the bounds of an endless cast finite.
constexpr float MaxCastDistance = 1e6f;

// What a cast does with a collider that the shape is already inside by more than TouchDistance:
// skip it, or report it at distance 0.
enum class StartOverlap { IsIgnored, HitsAtOnce };

struct Findings {
    std::vector<CastHit> Hits;
};

// Clearing keeps the capacity, so a query allocates only when it finds more than any before it.
// Calling this again also empties what an earlier span from Nearest refers to.
std::vector<CastHit>& EmptyFindings()
{
    std::vector<CastHit>& hits = PerEngine<Findings>().Hits;
    hits.clear();
    return hits;
}

// Equal distances, such as several box hits at 0, are settled by instance id, so that the result
// does not depend on the order of the visit.
bool IsNearer(const CastHit& a, const CastHit& b)
{
    return a.Distance != b.Distance ? a.Distance < b.Distance : a.Collider.InstanceId() < b.Collider.InstanceId();
}

/// The nearest hits, as many as there is room for.
std::span<const CastHit> Nearest(std::vector<CastHit>& hits, std::size_t room)
{
    const auto count = std::min(hits.size(), room);
    // Sorts only the part that is returned: with 10 hits and room for 4, the other 6 stay in no
    // particular order.
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(count), hits.end(), IsNearer);
    return std::span(hits).first(count);
}

/// Visits the colliders near the shape's way from where it is to `travel` farther on.
template <class Visitor>
void VisitNear(const ConvexShape& shape, Vector3 travel, LayerMask mask, Triggers triggers, Visitor visit)
{
    // The margin keeps colliders that are merely touching among the candidates. With a centre at x
    // = 0, extents of 1 and a travel of 5, the box reaches from -1 to 6, plus the margin at both
    // ends.
    const Vector3 extents = shape.Extents() + TouchDistance;
    const Vector3 end = shape.Center + travel;
    CollisionWorld::Current().Visit(glm::min(shape.Center, end) - extents, glm::max(shape.Center, end) + extents, mask,
                                    [&](const Proxy& proxy) {
                                        if (!proxy.IsTrigger || triggers == Triggers::Include)
                                            visit(proxy);
                                    });
}

std::span<const CastHit> Cast(const ConvexShape& shape, Vector3 direction, float maxDistance, LayerMask mask,
                              Triggers triggers, StartOverlap startOverlap, std::size_t room)
{
    const float length = Length(direction);
    // Written as negations so that NaN, which fails every comparison, also ends here without a
    // hit.
    if (!(length > 0.0f) || !(maxDistance > 0.0f))
        return {};
    // With a unit direction, distances are in world units: (0, 0, 2) and a maximum of 5 travel 5,
    // not 10.
    direction /= length;
    // An infinite distance times a zero component of the direction would give NaN bounds.
    maxDistance = std::min(maxDistance, MaxCastDistance);

    std::vector<CastHit>& hits = EmptyFindings();
    VisitNear(shape, direction * maxDistance, mask, triggers, [&](const Proxy& proxy) {
        const Separation start = Separate(shape, proxy.Shape);
        // A shape that only rests against a collider, no deeper than TouchDistance, is swept like
        // one that starts apart.
        if (start.Distance < -TouchDistance) {
            if (startOverlap == StartOverlap::HitsAtOnce)
                hits.push_back({proxy.Owner, shape.Center, -direction, 0.0f});
        } else if (const std::optional<Impact> impact = Sweep(shape, direction, maxDistance, proxy.Shape, start)) {
            hits.push_back({proxy.Owner, impact->Point, impact->Normal, impact->Travel});
        }
    });
    return Nearest(hits, room);
}

}  // namespace

std::optional<CastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask, Triggers triggers)
{
    return SphereCast(origin, 0.0f, direction, maxDistance, mask, triggers);
}

std::optional<CastHit> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, LayerMask mask,
                                  Triggers triggers)
{
    const auto hits =
        Cast(ConvexShape::Sphere(origin, radius), direction, maxDistance, mask, triggers, StartOverlap::IsIgnored, 1);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

int BoxCastAll(Vector3 center, Vector3 halfExtents, Quaternion rotation, Vector3 direction, float maxDistance,
               std::span<CastHit> hits, LayerMask mask, Triggers triggers)
{
    const ConvexShape box{.Type = ConvexShape::Kind::Box,
                          .Center = center,
                          .Axes = glm::mat3_cast(rotation),
                          .HalfSize = glm::abs(halfExtents)};
    // The caller's room caps the result, so the copy below cannot run past the end of `hits`.
    const auto found = Cast(box, direction, maxDistance, mask, triggers, StartOverlap::HitsAtOnce, hits.size());
    std::ranges::copy(found, hits.begin());
    return static_cast<int>(found.size());
}

bool CheckSphere(Vector3 center, float radius, LayerMask mask, Triggers triggers)
{
    const ConvexShape sphere = ConvexShape::Sphere(center, radius);
    bool isFound = false;
    // Without travel the box surrounds the sphere alone. The visit goes on after a find, but the
    // exact test is then skipped.
    VisitNear(sphere, Vectors::Zero, mask, triggers,
              [&](const Proxy& proxy) { isFound = isFound || Overlap(sphere, proxy.Shape); });
    return isFound;
}

int OverlapSphere(Vector3 center, float radius, std::span<Ref<Collider>> colliders, LayerMask mask, Triggers triggers)
{
    const ConvexShape sphere = ConvexShape::Sphere(center, radius);
    std::vector<CastHit>& hits = EmptyFindings();
    VisitNear(sphere, Vectors::Zero, mask, triggers, [&](const Proxy& proxy) {
        // The distance is negative inside, so the deepest overlap sorts first: -0.5 comes before
        // -0.1. Touching at exactly 0 does not count.
        if (const float distance = Separate(sphere, proxy.Shape).Distance; distance < 0.0f)
            hits.push_back({.Collider = proxy.Owner, .Distance = distance});
    });

    const auto found = Nearest(hits, colliders.size());
    std::ranges::transform(found, colliders.begin(), &CastHit::Collider);
    return static_cast<int>(found.size());
}

}  // namespace engine::Physics
