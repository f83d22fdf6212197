#pragma once

#include "engine/math/vector.h"

namespace battle {

class BattleActor;

/// An aim that a cursor can follow: an action's or a projectile's.
class IBattleActorTargetProvider {
public:
    virtual ~IBattleActorTargetProvider() = default;

    /// The actor from which the aim starts, or null.
    virtual BattleActor* Source() const = 0;
    /// The point that a cursor shows; for most providers their TargetPosition.
    virtual engine::Vector3 AimedPosition() const = 0;
};

}  // namespace battle
