#include "battle/ui/rectangle_cursor.h"

#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "library/fx/shapes/rectangle_shape.h"

namespace battle {

using namespace engine;

void RectangleCursor::Describe(TypeBuilder<RectangleCursor>& type)
{
    type.Base<AbilityShapeCursor>();
    type.Field("_length", &RectangleCursor::_length);
    type.Field("_width", &RectangleCursor::_width);
}

void RectangleCursor::OnCreate()
{
    AbilityShapeCursor::OnCreate();
    AdoptShapes(_rectangleShape, _rectangleFillShape, FillSearch::UnderChild);
    // Deliberately decided once: only a copy that wakes after its set-up can show the line.
    _rectangleShape->SetDrawDirection(HighlightingMode() == HighlightingModeType::SingleTarget);
}

void RectangleCursor::InitializeDimensions()
{
    // The trigger and the fill follow the background, which ignores a change too small to redraw.
    library::RectangleShape& background = *_rectangleShape;
    background.Set(ShowsDanger() ? 0.0f : _length, _width, _mode == ModeType::Arrow);
    if (!ShowsDanger()) {
        BoxCollider& box = GetOrAddComponent<BoxCollider>();
        box.SetTrigger(true);
        box.SetSize({background.Width(), ColliderHeight, background.Length()});
        box.SetCenter({0.0f, 0.0f, background.Length() * 0.5f});  // deliberately forward in the centred modes too
    }
    if (_rectangleFillShape)
        _rectangleFillShape->Set(0.0f, background.Width(), background.CenterOnEdge());
}

void RectangleCursor::UpdateDangerFill(float fillRatio)
{
    _rectangleShape->Set(FadeInRatio() * _length, _width);
    if (_rectangleFillShape)
        _rectangleFillShape->SetLength(fillRatio * _rectangleShape->Length());
}

}  // namespace battle
