#pragma once

#include "engine/animation/animator.h"

namespace library {

/// Deactivates the animator's object as its state is entered.
class SetInactiveStateMachine final : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) override
    {
        animator.GetObject().SetActive(false);
    }
};

}  // namespace library
