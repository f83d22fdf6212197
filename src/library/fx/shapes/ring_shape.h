#pragma once

#include "library/fx/shapes/shape.h"

namespace library {

/// A band around its object, with an outline along the inner edge and a second along the outer one.
///
/// The texture's u runs once around it, and v from the inner edge to the outer, which has twice as many points.
class RingShape final : public Shape {
public:
    /// Of the band's middle line.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Width() const { return _width; }
    void SetWidth(float width);
    /// Redraws once. Unlike the two setters, it can collapse the ring to nothing.
    void Set(float radius, float width);
    float InnerRadius() const { return _radius - _width * 0.5f; }
    float OuterRadius() const { return _radius + _width * 0.5f; }

    int VerticesLength() const override { return 3 * StepCount() + 2; }
    int IndicesLength() const override { return 9 * StepCount(); }
    int BordersLengthCount() const override { return 2; }
    int GetBordersLength(int index) const override { return index == 0 ? StepCount() : 2 * StepCount(); }

    static void Describe(engine::TypeBuilder<RingShape>& type);

protected:
    void Draw(Buffers& buffers) const override;

private:
    int StepCount() const;

    float _radius = 1.0f;
    float _width = 0.3f;
};

}  // namespace library
