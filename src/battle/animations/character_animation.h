#pragma once

#include "battle/animations/character_action_animation.h"
#include "battle/fx/visibility_trigger_handler.h"
#include "engine/scene/component.h"

#include <optional>

namespace engine {
class Animator;
}

namespace library {
class ICharacterAnimationMovable;
}

namespace battle {

class CharacterAnimationInfo;

/// Stands between a character and the animator on the same object: feeds it the mover's state, and plays actions.
///
/// It runs only with both an animation info and a mover, and otherwise switches itself off.
class CharacterAnimation final : public engine::Component, public IVisibilityTriggerHandler {
public:
    enum class ActionLayer { Base = 0, Upperbody = 2 };

    /// Keeps procedural animations paused until it is disposed of or goes out of scope.
    class [[nodiscard]] ProceduralAnimationPauser {
    public:
        ProceduralAnimationPauser(ProceduralAnimationPauser&& other) noexcept;
        ~ProceduralAnimationPauser() { Dispose(); }

        void Dispose();

    private:
        friend class CharacterAnimation;

        explicit ProceduralAnimationPauser(CharacterAnimation& animation);

        engine::Ref<CharacterAnimation> _animation;
    };

    engine::Event<> StepTriggered;

    /// Null on an object without one.
    engine::Animator* GetAnimator() const;
    CharacterAnimationInfo* AnimationInfo() const;
    /// Installs the info's controller, and switches the component on; none switches it off.
    void SetAnimationInfo(CharacterAnimationInfo* info);

    /// A sleeping character's animator stands still.
    bool Sleep() const { return _sleep; }
    void SetSleep(bool sleep);
    void OnVisibilityChanged(bool visible) override { SetSleep(!visible); }

    /// Times the clip so that its blow falls `duration` seconds from now.
    void Play(CharacterActionAnimation actionAnimation, float duration, int comboIndex = 0,
              ActionLayer layer = ActionLayer::Base);
    void PlayHold(CharacterActionAnimation actionAnimation, ActionLayer layer = ActionLayer::Base);
    void Stop(bool isInterruption);
    void PlayHurt();
    void PlaySpawn();
    void OnActionAnimationEnded() { _isProceduralAnimationsPausedInternal = false; }
    /// The clip event of a footfall.
    void Step() { StepTriggered.Raise(); }

    static int GetLayerIndex(ActionLayer layer);
    bool IsHoldingAction() const;
    bool IsProceduralAnimationsPaused() const;
    ProceduralAnimationPauser ProceduralAnimationsPauser() { return ProceduralAnimationPauser(*this); }

    CharacterActionAnimation LatestActionAnimation() const { return _latestActionAnimation; }
    void SetLatestActionAnimation(CharacterActionAnimation animation) { _latestActionAnimation = animation; }
    ActionLayer LatestActionAnimationLayer() const { return _latestActionAnimationLayer; }
    void SetLatestActionAnimationLayer(ActionLayer layer) { _latestActionAnimationLayer = layer; }
    bool IsPlayingSpawn() const { return _isPlayingSpawn; }
    void SetIsPlayingSpawn(bool playing) { _isPlayingSpawn = playing; }
    /// How many effects hold the character's head down.
    int ModifierHeadDown() const { return _modifierHeadDown; }
    void SetModifierHeadDown(int count) { _modifierHeadDown = count; }
    /// Replaces the mover's speed.
    std::optional<float> MoveSpeedOverride() const { return _moveSpeedOverride; }
    void SetMoveSpeedOverride(std::optional<float> speed) { _moveSpeedOverride = speed; }
    /// The seconds that the whole clip of the latest action is to last.
    float ActionTimeNormalized() const { return _actionTimeNormalized; }
    void SetActionTimeNormalized(float seconds) { _actionTimeNormalized = seconds; }

    static void Describe(engine::TypeBuilder<CharacterAnimation>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void UpdateLocomotion(float speed);
    void UpdateFlag(int parameter, bool value, bool& previous);
    void ResendLocomotion();

    engine::Ref<CharacterAnimationInfo> _characterAnimationInfo;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<library::ICharacterAnimationMovable> _movable;
    bool _hasCharacterAnimationInfo = false;
    bool _sleep = false;

    float _smoothMoveLerpVelocity = 0.0f;
    float _previousSpeed = 0.0f;
    float _latestSpeedChangedTime = -engine::Infinity;
    std::optional<float> _moveSpeedOverride;
    bool _previousIsMoving = false;
    bool _previousIsTurning = false;
    bool _previousIsGrounded = true;

    CharacterActionAnimation _latestActionAnimation = CharacterActionAnimation::Light;
    ActionLayer _latestActionAnimationLayer = ActionLayer::Base;
    float _actionTimeNormalized = 0.0f;
    bool _isPlayingSpawn = false;
    int _modifierHeadDown = 0;
    int _proceduralAnimationsPauserValue = 0;
    bool _isProceduralAnimationsPausedInternal = false;
};

ENUM_NAMES(CharacterAnimation::ActionLayer, Base, Upperbody)

}  // namespace battle
