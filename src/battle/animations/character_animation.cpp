/*
 * Turns a mover's speed and flags into animator parameters, and starts action, hold, hurt and
 * spawn animations on request. Play picks a state and its timing from the animation info and
 * stores how long the whole clip is to last; CharacterStateMachine reads that when the state is
 * entered, sets the pace, and reports back when the action is over. Procedural animations are
 * paused by either of two sources: the latest action's own flag, or a count of live pausers.
 */
#include "battle/animations/character_animation.h"

#include "battle/animations/character_animation_info.h"
#include "battle/animations/character_state_machine.h"
#include "battle/animator_hash.h"
#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "engine/math/random.h"
#include "library/extenders/number_extenders.h"
#include "library/navigation/character_animation_movable.h"

namespace battle {

using namespace engine;
using namespace library;

namespace {

// All in seconds.
constexpr float LocomotionWindow = 0.2f;
constexpr float MoveLerpSmoothTime = 0.1f;
constexpr float MinActionDuration = 0.1f;
constexpr float ActionFade = 0.1f;
constexpr float HoldFade = 0.2f;

constexpr float ActionFadeHeadStart = 0.25f;

// 0 is a full walk and 1 a full run. With the bounds 2 and 6, a speed of 3 gives (3 - 2) / (6 - 2)
// = 0.25. Equal bounds would divide by zero, so they make a plain step: with 4 and 4, 3.9 walks
// and 4 runs.
float RunShare(float speed, Vector2 walkToRun)
{
    if (walkToRun.x >= walkToRun.y)
        return speed < walkToRun.x ? 0.0f : 1.0f;
    return Range((speed - walkToRun.x) / (walkToRun.y - walkToRun.x), 0.0f, 1.0f);
}

/// These kinds enter their channel state with combo index 1 and stay there. UseItem deliberately restarts its channel.
bool KeepsChannelling(CharacterActionAnimation animation, int comboIndex)
{
    using enum CharacterActionAnimation;
    return comboIndex >= 2 && (animation == Spin || animation == ThrowMagic || animation == UseMagic);
}

}  // namespace

CharacterAnimation::ProceduralAnimationPauser::ProceduralAnimationPauser(CharacterAnimation& animation)
    : _animation(animation)
{
    ++animation._proceduralAnimationsPauserValue;
}

// Takes the reference and leaves null behind, so that the count raised once is also lowered once,
// by the new owner.
CharacterAnimation::ProceduralAnimationPauser::ProceduralAnimationPauser(ProceduralAnimationPauser&& other) noexcept
    : _animation(std::exchange(other._animation, nullptr))
{
}

void CharacterAnimation::ProceduralAnimationPauser::Dispose()
{
    // The reference is cleared first, so a second call, or the destructor after a call, lowers
    // nothing.
    if (CharacterAnimation* animation = std::exchange(_animation, nullptr).Get())
        --animation->_proceduralAnimationsPauserValue;
}

void CharacterAnimation::Describe(TypeBuilder<CharacterAnimation>& type)
{
    type.Field("_characterAnimationInfo", &CharacterAnimation::_characterAnimationInfo);
    type.Method("Step", &CharacterAnimation::Step);
    type.Method("PlayHurt", &CharacterAnimation::PlayHurt);
    type.Method("PlaySpawn", &CharacterAnimation::PlaySpawn);
}

Animator* CharacterAnimation::GetAnimator() const
{
    return _animator.Get();
}

CharacterAnimationInfo* CharacterAnimation::AnimationInfo() const
{
    return _characterAnimationInfo.Get();
}

void CharacterAnimation::SetAnimationInfo(CharacterAnimationInfo* info)
{
    _characterAnimationInfo = info;
    _hasCharacterAnimationInfo = info != nullptr;
    if (info) {
        _animator->SetController(info->RuntimeAnimatorController());
        ResendLocomotion();
    }
    SetEnabled(_hasCharacterAnimationInfo);
}

void CharacterAnimation::SetSleep(bool sleep)
{
    _sleep = sleep;
    if (_animator)
        _animator->SetEnabled(!sleep);
}

// The enum's numbers are not layer indices: Upperbody is 2, but index 2 is the additive layer and
// the upper body is 3.
int CharacterAnimation::GetLayerIndex(ActionLayer layer)
{
    switch (layer) {
    case ActionLayer::Base: return CharacterStateMachine::BaseLayer;
    case ActionLayer::Upperbody: return CharacterStateMachine::UpperBodyLayer;
    }
    FailOutOfRange("layer", layer);
}

bool CharacterAnimation::IsHoldingAction() const
{
    return _animator->GetBool(AnimatorHash::IsHoldingAction);
}

bool CharacterAnimation::IsProceduralAnimationsPaused() const
{
    return _isProceduralAnimationsPausedInternal || _proceduralAnimationsPauserValue > 0;
}

void CharacterAnimation::OnCreate()
{
    _animator = GetComponent<Animator>();
    // Applies a sleep that was set before there was an animator to switch off.
    SetSleep(_sleep);
    _movable = GetComponentInParent<ICharacterAnimationMovable>();
}

void CharacterAnimation::OnEnable()
{
    // BeginAction divides by this, and it starts at 0; a hold that comes before any Play needs a
    // usable length.
    _actionTimeNormalized = 1.0f;
    _hasCharacterAnimationInfo = static_cast<bool>(_characterAnimationInfo);
    if (_hasCharacterAnimationInfo && _movable)
        ResendLocomotion();
    else
        SetEnabled(false);
}

/// An animator forgets its parameters when it is pooled or rebound, and ours are written only on a change.
void CharacterAnimation::ResendLocomotion()
{
    // No real speed equals this, so the next frame counts as a change and opens the blending
    // window again.
    _previousSpeed = -Infinity;
    _animator->SetBool(AnimatorHash::IsMoving, _previousIsMoving);
    _animator->SetBool(AnimatorHash::IsTurning, _previousIsTurning);
    _animator->SetBool(AnimatorHash::IsGrounded, _previousIsGrounded);
}

void CharacterAnimation::OnFrame()
{
    if (_sleep)
        return;

    const ICharacterAnimationMovable& movable = *_movable;
    // A larger character covers more ground per stride: at a scale of 2, a speed of 4 animates as
    // 2.
    const float speed = _moveSpeedOverride.value_or(movable.MoveSpeed()) / GetTransform().LocalScale().z;
    if (speed != _previousSpeed) {
        _previousSpeed = speed;
        _latestSpeedChangedTime = Time::Now();
    }
    // Deliberately, a blend that has not arrived when the window closes stays where it is.
    if (Time::Now() - _latestSpeedChangedTime < LocomotionWindow)
        UpdateLocomotion(speed);

    UpdateFlag(AnimatorHash::IsMoving, movable.IsMoving(), _previousIsMoving);
    UpdateFlag(AnimatorHash::IsTurning, movable.IsTurning(), _previousIsTurning);
    UpdateFlag(AnimatorHash::IsGrounded, movable.IsGrounded(), _previousIsGrounded);
}

void CharacterAnimation::UpdateLocomotion(float speed)
{
    const CharacterAnimationInfo& info = *_characterAnimationInfo;
    const float target = RunShare(speed, info.WalkToRunAnimationMovementSpeedTransition());
    const float blend = SmoothDamp(_animator->GetFloat(AnimatorHash::MoveLerp), target, _smoothMoveLerpVelocity,
                                   MoveLerpSmoothTime, Infinity, Time::Delta());
    _animator->SetFloat(AnimatorHash::MoveLerp, blend);
    // Uses the blend reached so far, not the target, so that the pace fits the gait now showing.
    // Speed 3, multipliers 0.5 and 0.3 and a blend of 0.25 give 3 * 0.45 = 1.35.
    _animator->SetFloat(AnimatorHash::MoveSpeed,
                        speed * Lerp(info.WalkAnimationSpeedMultiplier(), info.RunAnimationSpeedMultiplier(), blend));
}

void CharacterAnimation::UpdateFlag(int parameter, bool value, bool& previous)
{
    if (std::exchange(previous, value) != value)
        _animator->SetBool(parameter, value);
}

void CharacterAnimation::Play(CharacterActionAnimation actionAnimation, float duration, int comboIndex,
                              ActionLayer layer)
{
    // A Spin, ThrowMagic or UseMagic at index 2 or above changes nothing here, neither the pace
    // nor the hold flag.
    if (!_hasCharacterAnimationInfo || KeepsChannelling(actionAnimation, comboIndex))
        return;

    _latestActionAnimation = actionAnimation;
    _latestActionAnimationLayer = layer;
    // A pending ActionEnd is deliberately left set.
    _animator->ResetTrigger(AnimatorHash::ActionInterrupt);
    _animator->SetBool(AnimatorHash::IsHoldingAction, false);

    const int state = _characterAnimationInfo->GetIDAttack(actionAnimation, comboIndex);
    const CharacterActionAnimations::Item& item = _characterAnimationInfo->GetActionInfo(state);
    // Stretches the clip so that its blow lands at the end of the duration: 0.6 s at a ratio of
    // 0.5 makes the whole clip last 1.2 s. It is set before the cross-fade, because entering the
    // state reads it.
    _actionTimeNormalized = RangeMin(duration, MinActionDuration) / item.Ratio;
    _animator->CrossFade(state, ActionFade, GetLayerIndex(layer), ActionFadeHeadStart);
    _isProceduralAnimationsPausedInternal = item.PauseProceduralAnimations;
}

void CharacterAnimation::PlayHold(CharacterActionAnimation actionAnimation, ActionLayer layer)
{
    // Recorded even when no hold is started, unlike in Play.
    _latestActionAnimation = actionAnimation;
    _latestActionAnimationLayer = layer;
    if (!_hasCharacterAnimationInfo || IsHoldingAction())
        return;

    _animator->SetBool(AnimatorHash::IsHoldingAction, true);
    _animator->CrossFade(CharacterAnimationInfo::GetIDHold(actionAnimation), HoldFade, GetLayerIndex(layer));
}

void CharacterAnimation::Stop(bool isInterruption)
{
    if (!_hasCharacterAnimationInfo)
        return;

    _animator->SetBool(AnimatorHash::IsHoldingAction, false);
    if (_animator->GetBool(AnimatorHash::IsActing))
        _animator->SetTrigger(isInterruption ? AnimatorHash::ActionInterrupt : AnimatorHash::ActionEnd);
}

void CharacterAnimation::PlayHurt()
{
    if (!_animator)
        return;

    // Deliberately the strafing layer's weight, although the trigger belongs to the additive layer.
    _animator->SetLayerWeight(CharacterStateMachine::BaseStrafingLayer, Range(Random::Range(0.5f, 1.2f), 0.7f, 1.0f));
    _animator->SetTrigger(AnimatorHash::Hurt);
}

void CharacterAnimation::PlaySpawn()
{
    _animator->Play(AnimatorHash::Spawn);
    // Cleared when CharacterStateMachine sees the Spawn state left on the base layer.
    _isPlayingSpawn = true;
}

}  // namespace battle
