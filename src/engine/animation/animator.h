#pragma once

#include "engine/animation/animation_id.h"
#include "engine/animation/state_behaviour.h"
#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

namespace engine {

class AnimatorController;
class Model;

enum class AnimatorUpdateMode { Normal, Physics, UnscaledTime };
ENUM_NAMES(AnimatorUpdateMode, Normal, Physics, UnscaledTime)

enum class AnimatorCulling {
    AlwaysAnimate,
    /// While none of the renderers below is seen, states and events go on but nothing is moved.
    SkipPoseWhenUnseen,
};
ENUM_NAMES(AnimatorCulling, AlwaysAnimate, SkipPoseWhenUnseen)

/// Runs a controller's state machines, and poses its object and that object's descendants.
///
/// Parameters, states and tags go by AnimationId. An unknown one, an unknown layer and a missing controller are all
/// harmless: writes do nothing and reads give zero. Disabling freezes the animator; deactivating its object resets it.
class Animator final : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;
    /// Stands for the first layer that has the state.
    static constexpr int AnyLayer = -1;

    Animator();
    ~Animator() override;

    AnimatorController* Controller() const;
    /// Also rebinds.
    void SetController(AnimatorController* controller);
    /// Finds the animated objects again, and starts over with the default states and parameters.
    void Rebind();

    /// Multiplies the speed of every state and transition.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }
    AnimatorCulling Culling() const { return _culling; }
    void SetCulling(AnimatorCulling culling) { _culling = culling; }

    float GetFloat(int id);
    void SetFloat(int id, float value);
    /// Also tells whether a trigger is set.
    bool GetBool(int id) { return GetFloat(id) != 0.0f; }
    void SetBool(int id, bool value) { SetFloat(id, value ? 1.0f : 0.0f); }
    /// It stays set until a transition uses it.
    void SetTrigger(int id) { SetBool(id, true); }
    void ResetTrigger(int id) { SetBool(id, false); }

    float LayerWeight(int layer);
    void SetLayerWeight(int layer, float weight);

    // These two take effect in the next update, where a layer's latest request wins. Both restart the current state.

    void Play(int state, int layer = AnyLayer, float normalizedTime = 0.0f);
    /// `startProgress` is the share of the fade that counts as done already.
    void CrossFade(int state, float seconds, int layer = AnyLayer, float startProgress = 0.0f);

    /// The state entered last, which during a transition is its destination. Empty before the first update.
    AnimatorStateInfo CurrentState(int layer = 0);
    bool IsInTransition(int layer = 0);

    static void Describe(TypeBuilder<Animator>& type);
    /// Steps every running animator of one update mode. The frame loop calls it.
    static void UpdateAll(AnimatorUpdateMode mode, float seconds);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playback;

    Playback* Current();
    void Update(float seconds);
    bool Deliver(Playback& playback);
    void PlayNamed(std::string_view state) { Play(AnimationId(state)); }
    void SetTriggerNamed(std::string_view trigger) { SetTrigger(AnimationId(trigger)); }

    Ref<AnimatorController> _controller;
    Ref<Model> _model;  // has the clips that the controller asks for by name
    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    AnimatorCulling _culling = AnimatorCulling::AlwaysAnimate;

    std::shared_ptr<Playback> _playback;  // shared with an update in progress, whose callbacks may rebind
    bool _isBound = false;
    bool _isListed = false;
};

}  // namespace engine
