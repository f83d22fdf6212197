#include "engine/ui/ui_tweens.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::Tweens {
namespace {

template <class Target, class Value>
Tween Property(Target& target, Value (Target::*get)() const, void (Target::*set)(Value), Value end, float duration)
{
    return To(target, std::bind_front(get, &target), std::bind_front(set, &target), end, duration);
}

}  // namespace

Tween Fade(CanvasGroup& target, float alpha, float duration)
{
    return Property(target, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

Tween Fade(Graphic& target, float alpha, float duration)
{
    return Property(target, &Graphic::Alpha, &Graphic::SetAlpha, alpha, duration);
}

Tween Recolor(Graphic& target, Color color, float duration)
{
    return Property(target, &Graphic::GetColor, &Graphic::SetColor, color, duration);
}

Tween AnchoredMove(RectTransform& target, Vector2 position, float duration)
{
    return Property(target, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, position, duration);
}

}  // namespace engine::Tweens
