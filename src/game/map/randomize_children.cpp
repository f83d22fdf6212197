/*
 * Draws one index up front, then walks the children once. The loop counts on Destroy leaving the
 * child list unchanged until it ends.
 */
#include "game/map/randomize_children.h"

#include "engine/math/random.h"
#include "engine/scene/scene.h"

namespace game {

using namespace engine;

void RandomizeChildren::OnCreate()
{
    const Transform& parent = GetTransform();
    const int kept = Random::Range(0, parent.ChildCount());
    for (int i = 0; i < parent.ChildCount(); ++i) {
        SceneObject& child = parent.Child(i).GetObject();
        if (i == kept)
            child.SetActive(true);
        else
            Destroy(child);
    }
}

}  // namespace game
