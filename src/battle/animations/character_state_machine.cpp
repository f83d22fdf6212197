/*
 * Reacts as animator states are entered and left. Entering an action or hold state sets its pace
 * and marks the character as acting; entering an ordinary one clears the flags and triggers that
 * Play, PlayHold and Stop left behind, and lets CharacterAnimation end its pause.
 */
#include "battle/animations/character_state_machine.h"

#include "battle/animations/character_animation.h"
#include "battle/animator_hash.h"
#include "engine/animation/animator.h"

namespace battle {

using namespace engine;

void CharacterStateMachine::OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer)
{
    // Drops a Hurt raised again while the last one was still playing.
    if (layer == BaseAdditiveLayer && state.NameId == AnimatorHash::Blank)
        animator.ResetTrigger(AnimatorHash::Hurt);
    if (layer != BaseLayer && layer != UpperBodyLayer)
        return;

    if (!_characterAnimation)
        _characterAnimation = animator.RequireComponent<CharacterAnimation>();

    // An ordinary state on the base layer, such as a change of gait, must not end an action that
    // runs on the upper body.
    if (state.TagId == AnimatorHash::Action || state.TagId == AnimatorHash::ActionHold)
        BeginAction(animator, state);
    else if (layer == UpperBodyLayer ||
             _characterAnimation->LatestActionAnimationLayer() == CharacterAnimation::ActionLayer::Base)
        EndAction(animator);
}

void CharacterStateMachine::OnStateExit(Animator&, const AnimatorStateInfo& state, int layer)
{
    if (layer == BaseLayer && state.NameId == AnimatorHash::Spawn && _characterAnimation)
        _characterAnimation->SetIsPlayingSpawn(false);
}

void CharacterStateMachine::BeginAction(Animator& animator, const AnimatorStateInfo& state) const
{
    // A clip of 1.8 s that is to last 1.2 s plays at 1.5.
    animator.SetFloat(AnimatorHash::ActionSpeed, state.Length / _characterAnimation->ActionTimeNormalized());
    animator.SetBool(AnimatorHash::IsActing, true);
    if (state.TagId == AnimatorHash::ActionHold)
        animator.SetBool(AnimatorHash::IsHoldingAction, true);
}

void CharacterStateMachine::EndAction(Animator& animator) const
{
    animator.SetBool(AnimatorHash::IsActing, false);
    animator.ResetTrigger(AnimatorHash::ActionEnd);
    animator.ResetTrigger(AnimatorHash::ActionInterrupt);
    animator.SetBool(AnimatorHash::IsHoldingAction, false);
    _characterAnimation->OnActionAnimationEnded();
}

}  // namespace battle
