#pragma once

#include "engine/animation/state_behaviour.h"
#include "engine/core/ref.h"

namespace battle {

class CharacterAnimation;

/// The behaviour on the layers of a character's controller. It sets the pace of the action states that
/// CharacterAnimation starts, and tidies up when the character is back in an ordinary state.
class CharacterStateMachine final : public engine::StateBehaviour {
public:
    static constexpr int BaseLayer = 0;
    static constexpr int BaseStrafingLayer = 1;
    static constexpr int BaseAdditiveLayer = 2;
    static constexpr int UpperBodyLayer = 3;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

private:
    void BeginAction(engine::Animator& animator, const engine::AnimatorStateInfo& state) const;
    void EndAction(engine::Animator& animator) const;

    engine::Ref<CharacterAnimation> _characterAnimation;
};

}  // namespace battle
