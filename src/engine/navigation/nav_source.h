#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/scene/layers.h"

#include <span>
#include <vector>

namespace engine {

class Mesh;
class Transform;

enum class NavShape {
    Box,
    Sphere,
    Capsule,     ///< Along y; a sphere once the radius passes half the height.
    ConvexMesh,  ///< Filled solid, as the shapes above are.
    Mesh,        ///< Just its triangles, which can be walked on from either side.
};

/// A piece of geometry that a navigation mesh is built from. The shape is given in the frame of `LocalToWorld`.
struct NavSource {
    NavShape Shape = NavShape::Box;
    Matrix4 LocalToWorld{1.0f};
    int Area = 0;
    Vector3 Center = Vectors::Zero;
    Vector3 Size = Vectors::One;  ///< Of a box.
    float Radius = 0.0f;          ///< Of a sphere or a capsule.
    float Height = 0.0f;
    Ref<Mesh> Geometry;
};

/// Fills `sources` with the enabled, solid colliders on `layers` in the active part of a tree, leaving out the
/// subtrees in `ignored`. Character controllers are not scenery, and never count.
void CollectNavSources(const Transform& root, LayerMask layers, int area, std::span<const Ref<Transform>> ignored,
                       std::vector<NavSource>& sources);

}  // namespace engine
