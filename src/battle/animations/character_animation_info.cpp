/*
 * Chooses which animator state plays for an action, from the kind of action and the step of its
 * combo. Light, Heavy and Accurate cycle through a number of variants set in data, four kinds
 * switch to a channel state after the first step, and the rest have a single state. The id that
 * results also finds the action's timing, through GetActionInfo.
 */
#include "battle/animations/character_animation_info.h"

#include "battle/animator_hash.h"
#include "engine/animation/animator_controller.h"
#include "engine/data/type_builder.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

// Wraps the step round the count and then holds it at the last of the three states. With a count
// of 3, steps 0 to 4 give 0, 1, 2, 0, 1; with 5, steps 3 and 4 both stay at 2. A count of 0 picks
// the first state and avoids a remainder by zero.
int Variant(int step, int count, std::array<int, 3> states)
{
    return states[count == 0 ? 0 : std::min(step % count, 2)];
}

}  // namespace

void CharacterAnimationInfo::Describe(TypeBuilder<CharacterAnimationInfo>& type)
{
    using Info = CharacterAnimationInfo;
    type.Field("_walkAnimationSpeedMultiplier", &Info::_walkAnimationSpeedMultiplier);
    type.Field("_runAnimationSpeedMultiplier", &Info::_runAnimationSpeedMultiplier);
    type.Field("_walkToRunAnimationMovementSpeedTransition", &Info::_walkToRunAnimationMovementSpeedTransition);
    type.Field("_baseCharacterActions", &Info::_baseCharacterActions);
    type.Field("_animatorOverrideController", &Info::_animatorOverrideController);
    type.Field("_baseAttackLightCount", &Info::_baseAttackLightCount);
    type.Field("_baseAttackHeavyCount", &Info::_baseAttackHeavyCount);
    type.Field("_baseAttackAccurateCount", &Info::_baseAttackAccurateCount);
}

AnimatorController* CharacterAnimationInfo::RuntimeAnimatorController() const
{
    return _animatorOverrideController.Get();
}

int CharacterAnimationInfo::GetIDAttack(CharacterActionAnimation actionAnimation, int comboStep) const
{
    using Kind = CharacterActionAnimation;
    using namespace AnimatorHash;

    // The remainder of a negative step would be negative too, and index before the start of the
    // array.
    const int step = std::max(comboStep, 0);
    switch (actionAnimation) {
    case Kind::Light: return Variant(step, _baseAttackLightCount, {Light1, Light2, Light3});
    case Kind::Heavy: return Variant(step, _baseAttackHeavyCount, {Heavy1, Heavy2, Heavy3});
    case Kind::Accurate: return Variant(step, _baseAttackAccurateCount, {Accurate1, Accurate2, Accurate3});
    case Kind::Spin: return step == 0 ? Spin : SpinChannel;
    case Kind::ThrowMagic: return step == 0 ? ThrowMagic : ThrowMagicChannel;
    case Kind::UseItem: return step == 0 ? UseItem : UseItemChannel;
    case Kind::UseMagic: return step == 0 ? UseMagic : UseMagicChannel;
    case Kind::Ground: return Ground;
    case Kind::Aerial: return Aerial;
    case Kind::ThrowItem: return ThrowItem;
    case Kind::Charge: return Charge;
    case Kind::Jump: return Jump;
    case Kind::Roll: return Roll;
    case Kind::Dash: return Dash;
    case Kind::JumpAttack: return JumpAttack;
    case Kind::JumpBack: return JumpBack;
    }
    return 0;
}

int CharacterAnimationInfo::GetIDHold(CharacterActionAnimation actionAnimation)
{
    switch (actionAnimation) {
    case CharacterActionAnimation::Light: return AnimatorHash::LightHold;
    case CharacterActionAnimation::Heavy: return AnimatorHash::HeavyHold;
    case CharacterActionAnimation::Accurate: return AnimatorHash::AccurateHold;
    case CharacterActionAnimation::Spin: return AnimatorHash::SpinHold;
    case CharacterActionAnimation::Ground: return AnimatorHash::GroundHold;
    case CharacterActionAnimation::Aerial: return AnimatorHash::AerialHold;
    // Throwing and using, and any other kind without its own hold state, share this one.
    default: return AnimatorHash::CastHold;
    }
}

}  // namespace battle
