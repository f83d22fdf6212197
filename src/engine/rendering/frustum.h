#pragma once

#include "engine/math/geometry.h"

#include <array>

namespace engine {

/// The six planes round what a view shows.
class Frustum {
public:
    explicit Frustum(const Matrix4& worldToClip)
    {
        const Matrix4 rows = glm::transpose(worldToClip);
        for (int axis = 0; axis < 3; ++axis) {
            _planes[2 * axis] = rows[3] + rows[axis];
            _planes[2 * axis + 1] = rows[3] - rows[axis];
        }
    }

    /// May say yes to a box that lies just beyond a corner.
    bool Intersects(const Bounds& box) const
    {
        for (const Vector4& plane : _planes) {
            const Vector3 normal(plane);
            if (Dot(normal, box.Center) + Dot(glm::abs(normal), box.Extents) + plane.w < 0.0f)
                return false;
        }
        return true;
    }

private:
    std::array<Vector4, 6> _planes;
};

}  // namespace engine
