#pragma once

#include "engine/data/type_info.h"
#include "engine/math/vector.h"

namespace battle {

class BattleActor;
class BattleActorThreat;

/// Decides where a brain's actor should go while it has nothing to do. `threat` is null for an actor without a table.
class AIMovement : public engine::Record {
public:
    engine::Vector3 Objective() const { return _objective; }
    /// Sets the actor's pace and chooses a new objective, if one is due or `force` is set.
    void Update(BattleActor& battleActor, BattleActorThreat* threat, bool force);

    virtual bool IsWalking() const { return false; }
    /// Seconds between the brain's decisions.
    virtual float UpdateDelay() const { return 0.5f; }
    virtual void OnInitialize(BattleActor& /*battleActor*/) {}
    virtual void OnUnstuck(BattleActor& battleActor, BattleActorThreat* threat) = 0;

protected:
    /// By default, once the actor has arrived or has stopped short.
    virtual bool ShouldUpdate(BattleActor& battleActor, BattleActorThreat* threat);
    /// Returns the new objective.
    virtual engine::Vector3 OnUpdate(BattleActor& battleActor, BattleActorThreat* threat, bool force) = 0;

private:
    engine::Vector3 _objective = engine::Vectors::Zero;
};

}  // namespace battle
