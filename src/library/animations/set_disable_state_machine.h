#pragma once

#include "engine/animation/state_behaviour.h"
#include "library/utils/min_max_float.h"

namespace library {

/// Switches the animator off as its state is entered, and on again after a random wait.
class SetDisableStateMachine final : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    static void Describe(engine::TypeBuilder<SetDisableStateMachine>& type);

private:
    MinMaxFloat _durationMinMax = -1.0f;  // seconds; off for good unless the minimum is above 0
};

}  // namespace library
