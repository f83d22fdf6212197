#pragma once

#include "engine/scene/component.h"

namespace battle {
class BattleActor;
}

namespace game {

/// What the wave game's two brains share: five thoughts a second, and one attack, the actor's first action.
class WaveBrain : public engine::Component {
public:
    static constexpr float AIUpdateCooldown = 0.2f;  // seconds

    static void Describe(engine::TypeBuilder<WaveBrain>& type);

protected:
    void OnCreate() override;
    void OnDisable() override { _updateAITimeLeft = 0.0f; }

    battle::BattleActor& Actor() const;
    /// Runs the timer for this frame, and calls UpdateAI when a thought is due, unless `isBusy`.
    void RunTimer(bool isBusy = false);
    /// Until the component is disabled.
    void StopThinking() { _updateAITimeLeft = engine::Infinity; }
    virtual void UpdateAI() = 0;

    /// Says whether the attack was ordered.
    bool TryAttack(battle::BattleActor& target) const;
    /// Attacks the target, if there is one and that can start, and otherwise walks to the point.
    void AttackOrWalk(battle::BattleActor* target, engine::Vector3 point) const;

private:
    engine::Ref<battle::BattleActor> _battleActor;
    float _updateAITimeLeft = 0.0f;
};

}  // namespace game
