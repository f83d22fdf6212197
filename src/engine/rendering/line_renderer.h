/*
 * Stores a line's points and leaves bounds and drawing to its base, RibbonRenderer. Both get the
 * same points and matrix, so the bounds match what is drawn.
 */
#pragma once

#include "engine/rendering/ribbon_renderer.h"

namespace engine {

/// Draws a line through given points.
class LineRenderer final : public RibbonRenderer {
public:
    const std::vector<Vector3>& Points() const { return _points; }
    // Copies the points, so the caller's array need not outlive the call.
    void SetPoints(std::span<const Vector3> points) { _points.assign(points.begin(), points.end()); }
    /// The last point joins the first.
    bool Loops() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool UsesWorldSpace() const { return _worldSpace; }
    void SetWorldSpace(bool worldSpace) { _worldSpace = worldSpace; }

    Bounds GetBounds() const override { return BoundsOf(_points, ToWorld()); }
    void Submit(DrawList& list) override { SubmitRibbon(list, _points, ToWorld(), _loop); }

    static void Describe(TypeBuilder<LineRenderer>& type);

private:
    // Null means that the points are already in world space and need no transform.
    const Matrix4* ToWorld() const { return _worldSpace ? nullptr : &GetTransform().LocalToWorld(); }

    std::vector<Vector3> _points;
    bool _loop = false;
    bool _worldSpace = false;
};

}  // namespace engine
