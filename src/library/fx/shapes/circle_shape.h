#pragma once

#include "library/fx/shapes/shape.h"

namespace library {

/// A disc around its object, with more corners the larger it is.
class CircleShape final : public Shape {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) { Resize(_radius, radius); }

    int VerticesLength() const override;
    int IndicesLength() const override { return 3 * VerticesLength() - 6; }

    static void Describe(engine::TypeBuilder<CircleShape>& type);

protected:
    void Draw(Buffers& buffers) const override;

private:
    float _radius = 1.0f;
};

}  // namespace library
