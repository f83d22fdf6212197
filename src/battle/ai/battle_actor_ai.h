#pragma once

#include <memory>
#include <vector>

#include "battle/ai/chase_ai_movement.h"
#include "battle/ai/patrol_ai_movement.h"

namespace library {
class Navigator;
}

namespace battle {

class Battle;
class BattleActionSlot;

/// The general brain. At intervals it draws one of its actor's actions by weight, or else lets a movement place it.
///
/// It fights the aggro target of the threat table beside it; without a table, it only uses actions on itself.
class BattleActorAI final : public engine::Component {
public:
    static constexpr float DefaultUpdateDelay = 0.5f;
    static constexpr float DefaultExecutingActionUpdateDelay = 3.0f;

    BattleActor& GetBattleActor() const;
    /// The aggro movement while there is an aggro target, else the patrol. Either may be null.
    AIMovement* CurrentMovement() const;
    engine::Vector3 ObjectivePosition() const;

    static void Describe(engine::TypeBuilder<BattleActorAI>& type);

protected:
    void OnCreate() override;
    void OnEnable() override { _initialize = true; }
    void OnFrame() override;
    void OnDisable() override { StopWaiting(); }
    void OnDestroy() override;

private:
    float UpdateDelay() const;
    bool HasActionEndedOrStalled() const;
    /// Also makes the next decision due at once.
    void StopWaiting();
    void Think();
    BattleActor* Target() const;
    BattleActionSlot* ChooseAction(BattleActor& target);

    void ThreatAggroChanged(BattleActorThreat& sender);
    void BattleIsPausedChanged(Battle& sender);
    void GameCharacterUnstucking(library::Navigator& sender);

    std::shared_ptr<AIMovement> _patrolMovement = std::make_shared<PatrolAIMovement>();
    std::shared_ptr<AIMovement> _aggroMovement = std::make_shared<ChaseAIMovement>();

    engine::Ref<BattleActor> _battleActor;
    engine::Ref<library::Navigator> _navigator;
    engine::Ref<BattleActorThreat> _threat;
    std::vector<BattleActionSlot*> _actionBuffer;  // the candidates of one decision
    float _lastActionTime = -engine::Infinity;
    bool _initialize = false;
    bool _executingAction = false;
};

}  // namespace battle
