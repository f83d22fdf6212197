/*
 * Animates single properties of UI objects. Each public function picks a getter and a setter at
 * compile time and passes them to Property, which wraps them in two callbacks for the general
 * tween factory. Nothing is stored here.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::Tweens {
namespace {

// The accessors are template arguments, so that the tween's functions hold only the target and fit in place.
template <auto Get, auto Set, class Target, class Value>
Tween Property(Target& target, Value end, float duration)
{
    // Both callbacks capture the target by reference, so neither may run after it is destroyed.
    // The target also goes in as the first argument.
    return To(
        target, [&target] { return (target.*Get)(); }, [&target](Value value) { (target.*Set)(value); }, end, duration);
}

}  // namespace

Tween Fade(CanvasGroup& target, float alpha, float duration)
{
    return Property<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(target, alpha, duration);
}

Tween Fade(Graphic& target, float alpha, float duration)
{
    return Property<&Graphic::Alpha, &Graphic::SetAlpha>(target, alpha, duration);
}

Tween Recolor(Graphic& target, Color color, float duration)
{
    return Property<&Graphic::GetColor, &Graphic::SetColor>(target, color, duration);
}

Tween AnchoredMove(RectTransform& target, Vector2 position, float duration)
{
    return Property<&RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>(target, position, duration);
}

}  // namespace engine::Tweens
