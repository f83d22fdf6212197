#pragma once

#include "engine/rendering/ribbon_renderer.h"

namespace engine {

/// Draws the way that its object has lately come, starting at the object. The points outlast a deactivation, so a
/// pooled object clears them.
class TrailRenderer final : public RibbonRenderer {
public:
    /// It takes its point after every script has moved the object.
    static constexpr int ExecutionOrder = -EngineOrder;

    /// How long a point lasts, in seconds of game time.
    float Lifetime() const { return _lifetime; }
    void SetLifetime(float seconds) { _lifetime = seconds; }
    int PointCount() const { return static_cast<int>(_points.size()); }
    void Clear();

    Bounds GetBounds() const override { return BoundsOf(_points, nullptr); }
    void Submit(DrawList& list) override { SubmitRibbon(list, _points, nullptr, false); }

    static void Describe(TypeBuilder<TrailRenderer>& type);

protected:
    void OnLateFrame() override;

private:
    void DropPointsBefore(float time);

    float _lifetime = 0.3f;
    float _minPointDistance = 0.1f;
    std::vector<Vector3> _points;  // the newest first
    std::vector<float> _times;
};

}  // namespace engine
