#pragma once

#include "engine/scene/component.h"

namespace battle {

class ProjectileBase;

/// The look of a projectile, on a child of it. The projectile enables the component to show it, disables it to fade it
/// out, and waits for that fade before it returns to the pool. Store it disabled.
class ProjectileBaseFX : public engine::Component {
public:
    /// The fade that is running, or ran last.
    virtual engine::RoutineHandle FadeCoroutine() const = 0;
    /// Called a frame before each showing.
    virtual void SetProjectile(ProjectileBase& projectile) = 0;
};

}  // namespace battle
