/*
 * Gives cursors built from library shapes their shared colouring and trigger set-up. A subclass
 * calls AdoptShapes in its OnCreate, which ends in UseShapes and stores the shapes here under
 * their base type. From then on the aim and danger palettes reach them through the three colour
 * setters. Before that call both references are empty, so the setters do nothing and the getters
 * return no colour.
 */
#include "battle/ui/ability_shape_cursor.h"

#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "engine/rendering/mesh_renderer.h"
#include "library/fx/shapes/shape.h"

namespace battle {

using namespace engine;

void AbilityShapeCursor::Describe(TypeBuilder<AbilityShapeCursor>& type)
{
    type.Base<AbilityCursor>();
    type.Expects<Collider>();
    type.Expects<library::Shape>();
    type.Requires<MeshRenderer>();
}

std::optional<Color> AbilityShapeCursor::CurrentBackgroundColor() const
{
    return _background ? _background->FillColor() : std::nullopt;
}

std::optional<Color> AbilityShapeCursor::CurrentOutlineColor() const
{
    // The fill is asked when the background is missing or reports no outline colour, whereas the
    // setter turns to the fill only when the background is missing.
    const std::optional<Color> color = _background ? _background->OutlineColor() : std::nullopt;
    return color || !_fill ? color : _fill->OutlineColor();
}

std::optional<Color> AbilityShapeCursor::CurrentFillColor() const
{
    return _fill ? _fill->FillColor() : std::nullopt;
}

void AbilityShapeCursor::SetCurrentBackgroundColor(Color color)
{
    if (_background)
        _background->SetFillColor(color);
}

void AbilityShapeCursor::SetCurrentOutlineColor(Color color)
{
    if (const Ref<library::Shape>& shape = _background ? _background : _fill)
        shape->SetOutlineColor(color);
}

void AbilityShapeCursor::SetCurrentFillColor(Color color)
{
    if (_fill)
        _fill->SetFillColor(color);
}

void AbilityShapeCursor::ApplyAimColors(const AimColors& colors)
{
    SetCurrentBackgroundColor(colors.Area);
    // An aim has no fill colour of its own, so a fill shape takes the area's.
    SetCurrentFillColor(colors.Area);
    SetCurrentOutlineColor(colors.Outline);
}

void AbilityShapeCursor::ApplyDangerColors(const DangerColors& colors)
{
    SetCurrentBackgroundColor(colors.Background);
    SetCurrentFillColor(colors.Fill);
    SetCurrentOutlineColor(colors.Outline);
}

void AbilityShapeCursor::SizeRoundTrigger(float radius) const
{
    constexpr float Height = 4.0f;

    CapsuleCollider& capsule = GetOrAddComponent<CapsuleCollider>();
    capsule.SetTrigger(true);
    capsule.SetHeight(Height);
    capsule.SetRadius(radius);
}

void AbilityShapeCursor::UseShapes(library::Shape& background, library::Shape* fill)
{
    _background = background;
    _fill = fill;
    // The width follows the kind of the original, not the current display state, and the fill's
    // outline width is left alone.
    background.SetOutlineWidth(IsDanger() ? DangerOutlineWidth : AimOutlineWidth);
}

}  // namespace battle
