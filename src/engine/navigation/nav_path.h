#pragma once

#include "engine/math/vector.h"

#include <vector>

namespace engine {

enum class NavPathStatus {
    Complete = 0,
    Partial = 1,  ///< Ends as near to the goal as the mesh allows.
    Invalid = 2,  ///< An end is too far from the mesh. There are no corners.
};

/// The result of a path search. Whoever searches often keeps one, so that its memory is reused.
struct NavPath {
    NavPathStatus Status = NavPathStatus::Invalid;
    /// Both ends included, at the height of the ground.
    std::vector<Vector3> Corners;
    /// The indices of the corners from which an off-mesh link leads to the next.
    std::vector<std::size_t> LinkStarts;
};

/// The result of a position sample. Everything is infinite when nothing was found.
struct NavHit {
    Vector3 Position{Infinity};
    float Distance = Infinity;
};

}  // namespace engine
