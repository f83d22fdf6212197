/*
 * Finds the component that carries an object's opacity, and reads or writes it there; Read and
 * Write expect a component that FindOwner returned.
 */
#include "engine/animation/animated_alpha.h"

#include "engine/rendering/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine::AnimatedAlpha {

Component* FindOwner(const SceneObject& object)
{
    if (CanvasGroup* group = object.GetComponent<CanvasGroup>())
        return group;
    if (Graphic* graphic = object.GetComponent<Graphic>())
        return graphic;
    return object.GetComponent<SpriteRenderer>();
}

float Read(Component& owner)
{
    if (const auto* group = dynamic_cast<CanvasGroup*>(&owner))
        return group->Alpha();
    if (const auto* graphic = dynamic_cast<Graphic*>(&owner))
        return graphic->Alpha();
    // The cast is by reference, so a component of another kind throws std::bad_cast instead of
    // yielding an invented alpha.
    return dynamic_cast<SpriteRenderer&>(owner).GetColor().a;
}

void Write(Component& owner, float alpha)
{
    if (auto* group = dynamic_cast<CanvasGroup*>(&owner)) {
        group->SetAlpha(alpha);
    } else if (auto* graphic = dynamic_cast<Graphic*>(&owner)) {
        graphic->SetAlpha(alpha);
    } else {
        auto& sprite = dynamic_cast<SpriteRenderer&>(owner);
        // The colour can only be set as a whole here, so red, green and blue are carried over.
        const Color color = sprite.GetColor();
        sprite.SetColor({color.r, color.g, color.b, alpha});
    }
}

}  // namespace engine::AnimatedAlpha
