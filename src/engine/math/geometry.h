#pragma once

#include "engine/math/vector.h"

namespace engine {

/// An upright rectangle, y up. In data: [x, y, width, height].
struct Rect {
    Vector2 Min;
    Vector2 Size;

    static Rect FromCorners(Vector2 min, Vector2 max) { return {min, max - min}; }

    Vector2 Max() const { return Min + Size; }
    Vector2 Center() const { return Min + Size * 0.5f; }
    /// Includes the lower edges and leaves out the upper ones.
    bool Contains(Vector2 point) const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

/// A box along the axes.
struct Bounds {
    Vector3 Center;
    Vector3 Extents;  ///< Half the size.

    static Bounds FromCorners(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }
    Vector3 Size() const { return Extents * 2.0f; }
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    Vector3 ClosestPoint(Vector3 point) const;
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    /// The smallest box along the axes that holds this one after the transformation.
    Bounds Transformed(const Matrix4& matrix) const;
};

struct Ray {
    Vector3 Origin;
    Vector3 Direction;

    Vector3 PointAt(float distance) const { return Origin + Direction * distance; }
};

}  // namespace engine
