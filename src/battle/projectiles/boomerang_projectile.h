#pragma once

#include "battle/projectiles/generic_projectile.h"

namespace battle {

/// Flies straight out, turns, and homes back on its source, for as long as that lives.
class BoomerangProjectile final : public GenericProjectile {
public:
    /// How far from its start it turns back.
    float DistanceReturn = 0.0f;
    /// Units a second, both ways.
    float InitialSpeed = 0.0f;

    static void Describe(engine::TypeBuilder<BoomerangProjectile>& type);

protected:
    bool OnInitialize() override;
    engine::Routine MoveCoroutine() override;
};

}  // namespace battle
