#pragma once

#include "engine/core/event.h"

namespace battle {

class BattleActor;

/// Answers every question about an actor's sight and stealth. Unless overridden, all see and are seen.
class IBattleActorDetection {
public:
    class Default;

    virtual ~IBattleActorDetection() = default;

    virtual BattleActor& GetBattleActor() const = 0;
    virtual bool IsSeenByPlayer() const { return true; }
    virtual bool IsDetectedByEnemies() const { return true; }
    /// Raised with the actor whose detection has changed.
    virtual engine::Event<BattleActor&>& DetectionChanged() = 0;

    /// The actor has finished spawning.
    virtual void Initialize() {}
    /// The actor has left the battle.
    virtual void Clear() {}
    virtual void BreakStealth() {}
    virtual void BecomesInvisible() {}

    virtual bool CanSee(const BattleActor* /*character*/) const { return true; }
    virtual bool CanSee(const IBattleActorDetection* /*detection*/) const { return true; }
    bool CanSee(const BattleActor& character) const { return CanSee(&character); }
};

/// The detection that every actor hands out. It never changes, so it keeps no handlers.
class IBattleActorDetection::Default : public IBattleActorDetection {
public:
    explicit Default(BattleActor& battleActor) : _battleActor(battleActor) {}

    BattleActor& GetBattleActor() const override { return _battleActor; }

    engine::Event<BattleActor&>& DetectionChanged() override
    {
        _neverRaised.Clear();
        return _neverRaised;
    }

private:
    BattleActor& _battleActor;  // its owner
    engine::Event<BattleActor&> _neverRaised;
};

}  // namespace battle
