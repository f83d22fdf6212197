#pragma once

#include "battle/animations/character_action_animation.h"
#include "battle/animations/character_action_animations.h"
#include "engine/data/asset.h"
#include "engine/math/vector.h"

namespace engine {
class AnimatorController;
}

namespace battle {

/// How one kind of character is animated: the tuning of its gait, and which states its actions play and how fast.
class CharacterAnimationInfo final : public engine::Asset {
public:
    engine::AnimatorController* RuntimeAnimatorController() const;
    float WalkAnimationSpeedMultiplier() const { return _walkAnimationSpeedMultiplier; }
    float RunAnimationSpeedMultiplier() const { return _runAnimationSpeedMultiplier; }
    /// The speeds at which the gait leaves walking (x) and reaches running (y).
    engine::Vector2 WalkToRunAnimationMovementSpeedTransition() const
    {
        return _walkToRunAnimationMovementSpeedTransition;
    }

    /// The id of the state for that step of a combo; 0 for an unknown kind.
    int GetIDAttack(CharacterActionAnimation actionAnimation, int comboStep) const;
    static int GetIDHold(CharacterActionAnimation actionAnimation);
    const CharacterActionAnimations::Item& GetActionInfo(int idAttack) const
    {
        return _baseCharacterActions.GetInfo(idAttack);
    }

    static void Describe(engine::TypeBuilder<CharacterAnimationInfo>& type);

private:
    float _walkAnimationSpeedMultiplier = 1.0f;
    float _runAnimationSpeedMultiplier = 1.0f;
    engine::Vector2 _walkToRunAnimationMovementSpeedTransition{4.0f, 4.0f};
    CharacterActionAnimations _baseCharacterActions;
    engine::Ref<engine::AnimatorController> _animatorOverrideController;
    // How many variants a combo cycles through; 0 counts as 1.
    int _baseAttackLightCount = 0;
    int _baseAttackHeavyCount = 0;
    int _baseAttackAccurateCount = 0;
};

}  // namespace battle
