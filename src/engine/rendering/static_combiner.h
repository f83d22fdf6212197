#pragma once

#include "engine/core/ref.h"

#include <span>

namespace engine {

class SceneObject;

/// Merges the meshes of objects that no longer move against a root, for drawing only.
///
/// Each source renderer keeps its object, layer, enabled flag and bounds, and is culled by itself. It is left out while
/// it is off, and drawn alone while it has another material.
class StaticCombiner {
public:
    /// The mesh renderers on the listed objects themselves.
    static void Combine(std::span<const Ref<SceneObject>> objects, SceneObject& root);
    /// Those on all active objects of the root's tree.
    static void Combine(SceneObject& root);
};

}  // namespace engine
