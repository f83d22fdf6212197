/*
 * Shapes a fan-shaped cursor with a cone trigger and spreads a danger's fill outwards from the
 * inner radius. OnCreate adopts the shapes, InitializeDimensions sets angle and radii, and
 * UpdateDangerFill then moves only the outer radii. An outer radius equal to InnerRadius means an
 * empty fan, which is how dangers and fills begin.
 */
#include "battle/ui/cone_cursor.h"

#include "engine/data/type_builder.h"
#include "library/extenders/number_extenders.h"
#include "library/fx/shapes/cone_shape.h"
#include "library/physics/cone_collider.h"

namespace battle {

using namespace engine;
using namespace library;

void ConeCursor::Describe(TypeBuilder<ConeCursor>& type)
{
    type.Base<AbilityShapeCursor>();
    type.Field("_radius", &ConeCursor::_radius);
    type.Field("_angle", &ConeCursor::_angle);
}

std::optional<Color> ConeCursor::CurrentFillColor() const
{
    const std::optional<Color> color = AbilityShapeCursor::CurrentFillColor();
    return color ? color : CurrentBackgroundColor();
}

void ConeCursor::OnCreate()
{
    AbilityShapeCursor::OnCreate();
    AdoptShapes(_coneShape, _coneFillShape);
    // Deliberately decided once: only a copy that wakes after its set-up can show the line.
    _coneShape->SetDrawDirection(HighlightingMode() == HighlightingModeType::SingleTarget);
}

void ConeCursor::OnEnable()
{
    AbilityShapeCursor::OnEnable();
    // Dimensions are initialized once, so a cursor that is enabled again needs its fill emptied
    // here.
    if (_coneFillShape)
        _coneFillShape->SetRadius(_coneShape->InnerRadius());
}

void ConeCursor::InitializeDimensions()
{
    _coneShape->Set(ShowsDanger() ? InnerRadius : _radius, InnerRadius, _angle);
    if (!ShowsDanger()) {
        ConeCollider& collider = GetOrAddComponent<ConeCollider>();
        collider.SetTrigger(true);
        // The trigger is given no inner radius, unlike the drawn fan.
        collider.Set(_coneShape->Angle(), _coneShape->Radius());
    }
    if (_coneFillShape)
        _coneFillShape->Set(InnerRadius, InnerRadius, _coneShape->Angle());
}

void ConeCursor::UpdateDangerFill(float fillRatio)
{
    // Neither outer radius may drop below InnerRadius. With _radius 5 fully grown in, a fill ratio
    // of 0.5 gives 2.5, but 0.1 gives 0.5, raised to 0.6; the fill becomes visible once the ratio
    // passes 0.12.
    _coneShape->SetRadius(RangeMin(FadeInRatio() * _radius, InnerRadius));
    if (_coneFillShape)
        _coneFillShape->SetRadius(RangeMin(_coneShape->Radius() * fillRatio, InnerRadius));
}

}  // namespace battle
