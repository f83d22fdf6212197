#pragma once

#include "battle/projectiles/generic_projectile.h"

namespace battle {

/// An area that stays where it is spawned for a set time.
class StationaryProjectile final : public GenericProjectile {
public:
    /// Seconds for which the area stays after its warm-up.
    float Duration = 5.0f;
    /// The inner and outer radius of a ring over which the spawn point is scattered.
    engine::Vector2 RandomRadius{0.0f, 0.0f};
    /// Refuses a place above a pit.
    bool NoPit = false;

    /// The cursor stands on the area itself.
    engine::Vector3 AimedPosition() const override { return GetTransform().LocalPosition(); }

    static void Describe(engine::TypeBuilder<StationaryProjectile>& type);

protected:
    bool OnInitialize() override;
    engine::Routine MoveCoroutine() override;

private:
    bool FindGround();
    bool IsOverForbiddenPit() const;
};

}  // namespace battle
