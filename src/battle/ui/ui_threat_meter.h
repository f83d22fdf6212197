#pragma once

#include "engine/animation/animator.h"
#include "library/fx/billboard.h"

namespace battle {

class BattleActor;

enum class ThreatState { Safe = 0, Alerted = 1, Targeting = 2 };

/// The question or exclamation mark above an enemy. It is enabled, and follows the actor, only while a mark shows.
class UIThreatMeter final : public engine::Component {
public:
    ThreatState State() const { return _state; }
    void SetState(ThreatState state);

    /// A counter: from 1 up the exclamation mark shows whatever the state is, even above a dead actor.
    int ModifierControl() const { return _modifierControl; }
    void SetModifierControl(int count);

    void SetCharacter(BattleActor* battleActor);

    static void Describe(engine::TypeBuilder<UIThreatMeter>& type);

protected:
    void OnCreate() override;
    void OnEnable() override { _billboard->SetEnabled(true); }
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override { SetCharacter(nullptr); }

private:
    void BattleActorStateChanged(BattleActor& sender);
    void UpdateDisplay();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SceneObject> _questionMark;
    engine::Ref<engine::SceneObject> _exclamationMark;

    engine::Ref<library::Billboard> _billboard;
    engine::Ref<BattleActor> _battleActor;
    ThreatState _state = ThreatState::Safe;
    int _modifierControl = 0;
};

}  // namespace battle
