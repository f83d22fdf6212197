#pragma once

#include "library/fx/shapes/directed_shape.h"

namespace library {

/// A sector around its object's forward axis: a slice from the origin or, given an inner radius, a band of one.
class ConeShape final : public DirectedShape {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float InnerRadius() const { return _innerRadius; }
    void SetInnerRadius(float radius);
    /// The full opening, in degrees.
    float Angle() const { return _angle; }
    void SetAngle(float angle);
    /// Always redraws, and unlike the setters clamps nothing. NaN keeps a value as it is.
    void Set(float radius, float innerRadius, float angle);

    int VerticesLength() const override { return HasApex() ? ArcPointCount() + 1 : 2 * ArcPointCount(); }
    int IndicesLength() const override { return 3 * VerticesLength() - 6; }

    static void Describe(engine::TypeBuilder<ConeShape>& type);

protected:
    void Draw(Buffers& buffers) const override;
    std::pair<float, float> DirectionLineEnds() const override;

    void OnCreate() override;

private:
    bool HasApex() const { return _innerRadius < 0.1f; }
    int ArcPointCount() const;
    /// From the left edge to the right.
    engine::Vector3 ArcDirection(int index, int count) const;
    void DrawSlice(Buffers& buffers) const;
    void DrawBand(Buffers& buffers) const;

    float _radius = 4.0f;
    float _innerRadius = 0.0f;
    float _angle = 90.0f;
};

}  // namespace library
