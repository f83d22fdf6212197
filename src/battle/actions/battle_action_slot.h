#pragma once

#include "engine/scene/component.h"

namespace battle {

class BattleAction;
class BattleActor;

/// One entry of an actor's list of actions: a single action, or a combo that offers one of its members at a time.
class BattleActionSlot : public engine::Component {
public:
    /// The weight by which a brain picks among the slots; infinity asks for this one at once.
    virtual float DecisionWeight() const = 0;
    /// The action that the slot would perform now, or null.
    virtual BattleAction* Current() = 0;
    virtual float CurrentCastTime() const = 0;
    /// In seconds; NaN when the slot is ready.
    virtual float CooldownTimeLeft() const = 0;

    // The rest is for the actor and its stat sheet, which check first whether the slot may run.

    /// Binds the slot to its actor, or with null unbinds it.
    virtual void SetSource(BattleActor* source) = 0;
    /// Whether `action` is this slot or one of its members.
    virtual bool ContainsSubAction(const BattleAction* action) const = 0;
    /// Sets a cast in progress back by `duration` seconds.
    virtual void DelayCast(float duration) = 0;
    virtual void DecreaseCooldown(float duration) = 0;
    /// These two return the action that now runs.
    virtual BattleAction& Execute(BattleActor* target) = 0;
    virtual BattleAction& Execute(engine::Vector3 position) = 0;
};

}  // namespace battle
