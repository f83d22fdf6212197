#pragma once

#include "engine/rendering/draw_list.h"

namespace engine {

/// The upper three rows of a placement, as shaders take it.
using PackedMatrix = glm::mat3x4;

/// A list's items joined into draw calls, with the indices and matrices that those read.
struct DrawBatches {
    struct Batch {
        const DrawList::Item* First = nullptr;
        /// Of the mesh's own indices for Mesh and SkinnedMesh items, else of Indices.
        int FirstIndex = 0;
        int IndexCount = 0;
        /// Of Matrices: the instances, or the bones of all instances one after the other.
        int FirstMatrix = 0;
        int MatrixCount = 0;

        int InstanceCount() const;
    };

    void Build(const DrawList& list);

    std::vector<Batch> Calls;
    std::vector<int> Indices;
    std::vector<PackedMatrix> Matrices;
};

}  // namespace engine
