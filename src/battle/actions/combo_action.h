#pragma once

#include "battle/actions/action_step.h"
#include "battle/actions/battle_action_slot.h"

#include <vector>

namespace battle {

/// A slot that offers its member actions in turn, moving on as each begins to execute. Under way it is always ready;
/// after the last member, or when it is left waiting too long, it rests for the cooldown of the latest one.
///
/// It has no steps of its own, and deliberately keeps its place from one life of its actor to the next.
class ComboAction final : public BattleActionSlot {
public:
    /// Infinity while the combo is under way and may not be interrupted; 0 without members.
    float DecisionWeight() const override;
    BattleAction* Current() override { return CurrentMember(); }
    float CurrentCastTime() const override;
    float CooldownTimeLeft() const override;

    void SetSource(BattleActor* source) override;
    bool ContainsSubAction(const BattleAction* action) const override;
    void DelayCast(float duration) override;
    void DecreaseCooldown(float duration) override;
    /// These two throw without members.
    BattleAction& Execute(BattleActor* target) override;
    BattleAction& Execute(engine::Vector3 position) override;

    static void Describe(engine::TypeBuilder<ComboAction>& type);

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    bool IsUnderWay() const { return _index > 0; }
    BattleAction* CurrentMember() const;
    BattleAction& RequireMember() const;
    void StopListening();
    void OnActionStepChanged(BattleActor& source, BattleAction& action, ActionStep previousStep);

    bool _allowInterruptCombo = false;
    float _timeOut = 4.0f;  // seconds from the end of a member's recovery
    std::vector<engine::Ref<BattleAction>> _actions;

    int _index = 0;
    engine::Ref<BattleActor> _source;
    float _cooldownStartTime = -engine::Infinity;  // infinity while a member executes or recovers
    float _lastestExecutedActionActualCooldownDuration = 0.0f;
};

}  // namespace battle
