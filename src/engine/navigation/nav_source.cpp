/*
 * Gathers the colliders under a transform as navigation sources. Colliders are filtered by state,
 * layer and ignored subtree, then translated by their concrete type and given their matrix and
 * area. The shapes stay in local space; scale is applied when solids are made from them.
 */
#include "engine/navigation/nav_source.h"

#include "engine/physics/collider.h"
#include "engine/rendering/mesh.h"

#include <algorithm>
#include <optional>

namespace engine {
namespace {

std::optional<NavSource> ShapeOf(const Collider& collider)
{
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider))
        return NavSource{.Shape = NavShape::Box, .Center = box->Center(), .Size = box->Size()};
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
        return NavSource{.Shape = NavShape::Sphere, .Center = sphere->Center(), .Radius = sphere->Radius()};
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        return NavSource{.Shape = NavShape::Capsule,
                         .Center = capsule->Center(),
                         .Radius = capsule->Radius(),
                         .Height = capsule->Height()};
    }
    // Taken as convex, so a hollow mesh is filled. One without geometry still yields a source,
    // which later makes no solid.
    if (const auto* hull = dynamic_cast<const MeshCollider*>(&collider))
        return NavSource{.Shape = NavShape::ConvexMesh, .Geometry = hull->SharedMesh()};
    // Other kinds of collider are left out.
    return std::nullopt;
}

}  // namespace

void CollectNavSources(const Transform& root, LayerMask layers, int area, std::span<const Ref<Transform>> ignored,
                       std::vector<NavSource>& sources)
{
    // Earlier contents go, but the vector's memory can be reused from call to call.
    sources.clear();
    for (const Ref<Collider>& collider : root.GetObject().GetComponentsInChildren<Collider>()) {
        if (!collider->IsActiveAndEnabled() || collider->IsTrigger() || !layers.Contains(collider->GetObject().Layer()))
            continue;
        const Transform& transform = collider->GetTransform();
        // Empty references in `ignored` are passed over.
        if (std::ranges::any_of(ignored,
                                [&](Ref<Transform> subtree) { return subtree && transform.IsChildOf(*subtree); }))
            continue;
        if (std::optional<NavSource> source = ShapeOf(*collider)) {
            source->LocalToWorld = transform.LocalToWorld();
            source->Area = area;
            sources.push_back(*source);
        }
    }
}

}  // namespace engine
