/*
 * Declares tweens for the opacity, colour and anchored position of UI objects; forward
 * declarations suffice, because targets are taken by reference.
 */
#pragma once

#include "engine/tweens/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;

namespace Tweens {

Tween Fade(CanvasGroup& target, float alpha, float duration);
Tween Fade(Graphic& target, float alpha, float duration);
Tween Recolor(Graphic& target, Color color, float duration);
Tween AnchoredMove(RectTransform& target, Vector2 position, float duration);

}  // namespace Tweens
}  // namespace engine
