#pragma once

#include "library/fx/shapes/shape.h"

namespace library {

/// A shape that can show a line along its forward axis.
///
/// The line is the child "DirectionLine", which is copied from the child "Outline" when it is missing, and keeps the
/// width and colour that the outline had then.
class DirectedShape : public Shape {
public:
    static constexpr std::string_view DirectionLine = "DirectionLine";

    bool DrawDirection() const { return _drawDirection; }
    void SetDrawDirection(bool draws);

    static void Describe(engine::TypeBuilder<DirectedShape>& type);

protected:
    /// How far along the axis the line starts and ends.
    virtual std::pair<float, float> DirectionLineEnds() const = 0;

    /// Takes up the line that the object already has, if any.
    void FindDirectionLine();
    void UpdateDirectionLine();

private:
    void MakeDirectionLine();

    bool _drawDirection = false;

    engine::Ref<engine::LineRenderer> _directionLineRenderer;
};

}  // namespace library
