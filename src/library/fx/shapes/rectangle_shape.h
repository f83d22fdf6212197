#pragma once

#include "library/fx/shapes/directed_shape.h"

namespace library {

/// A rectangle whose length runs along its object's forward axis. No size is clamped.
class RectangleShape final : public DirectedShape {
public:
    float Length() const { return _length; }
    void SetLength(float length);
    float Width() const { return _width; }
    void SetWidth(float width) { Resize(_width, width); }
    /// It reaches forward from the origin, instead of lying around it.
    bool CenterOnEdge() const { return _centerOnEdge; }
    void SetCenterOnEdge(bool centerOnEdge);
    /// These two redraw at most once.
    void Set(float length, float width) { Set(length, width, _centerOnEdge); }
    void Set(float length, float width, bool centerOnEdge);

    int VerticesLength() const override { return 4; }
    int IndicesLength() const override { return 6; }

    static void Describe(engine::TypeBuilder<RectangleShape>& type);

protected:
    void Draw(Buffers& buffers) const override;
    std::pair<float, float> DirectionLineEnds() const override { return {0.0f, _length}; }

private:
    float _length = 4.0f;
    float _width = 1.0f;
    bool _centerOnEdge = false;
};

}  // namespace library
