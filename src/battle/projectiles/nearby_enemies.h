#pragma once

#include "engine/math/vector.h"

#include <array>

namespace battle {

class BattleActor;

/// The enemies of an actor whose colliders reach into a sphere: one entry for each collider, of the nearest 32.
/// It allocates nothing, and is meant to be walked at once.
class NearbyEnemies {
public:
    NearbyEnemies(const BattleActor& source, engine::Vector3 center, float radius);

    BattleActor* const* begin() const { return _enemies.data(); }
    BattleActor* const* end() const { return _enemies.data() + _count; }

private:
    static constexpr std::size_t Capacity = 32;

    std::array<BattleActor*, Capacity> _enemies{};
    std::size_t _count = 0;
};

/// Alive, and neither invulnerable nor letting hits pass.
bool IsWorthAimingAt(const BattleActor& actor);

}  // namespace battle
