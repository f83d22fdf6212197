#include "library/fx/shapes/directed_shape.h"

#include "engine/core/error.h"
#include "engine/data/type_builder.h"
#include "engine/rendering/line_renderer.h"
#include "engine/scene/scene.h"

namespace library {

using namespace engine;

void DirectedShape::Describe(TypeBuilder<DirectedShape>& type)
{
    type.Base<Shape>();
    type.Field("_drawDirection", &DirectedShape::_drawDirection);
}

void DirectedShape::SetDrawDirection(bool draws)
{
    _drawDirection = draws;
    UpdateDirectionLine();
}

void DirectedShape::FindDirectionLine()
{
    const Transform* child = GetTransform().Find(DirectionLine);
    _directionLineRenderer = child ? child->GetObject().GetComponent<LineRenderer>() : nullptr;
}

void DirectedShape::UpdateDirectionLine()
{
    if (!_drawDirection) {
        if (_directionLineRenderer)
            DestroyNow(_directionLineRenderer->GetObject());
        return;
    }
    if (!_directionLineRenderer)
        FindDirectionLine();
    if (!_directionLineRenderer)
        MakeDirectionLine();

    // Deliberately the world's vector in the line's own space: for an upright shape, that is forward along the ground.
    const Vector3 axis = GetTransform().Up();
    const auto [start, end] = DirectionLineEnds();
    _directionLineRenderer->SetPoints(std::array{start * axis, end * axis});
}

void DirectedShape::MakeDirectionLine()
{
    const Transform* outline = GetTransform().Find("Outline");
    if (!outline)
        Fail("{} needs a child \"Outline\" or \"{}\" to show its direction", GetObject().Path(), DirectionLine);

    _directionLineRenderer = Instantiate(outline->GetObject().RequireComponent<LineRenderer>(), &GetTransform());
    _directionLineRenderer->GetObject().SetName(std::string(DirectionLine));
    // Closed like the outline, its two points would be drawn twice, over each other.
    _directionLineRenderer->SetLoop(false);
}

}  // namespace library
