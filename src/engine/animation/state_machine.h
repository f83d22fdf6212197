#pragma once

#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <array>
#include <span>

namespace engine {

/// One clip's part in a layer's pose.
struct ClipSample {
    int Motion = 0;  ///< In the controller's Motions.
    float Time = 0.0f;
    float Weight = 0.0f;
};

/// What a step of the state machine has to tell game code.
struct AnimatorNotice {
    enum class Kind { Enter, Exit, Event };

    Kind What = Kind::Enter;
    int Layer = 0;
    int State = 0;
    double Time = 0.0;
    const AnimationEvent* Event = nullptr;
};

/// The logic of one animator: parameters, states, transitions and time.
///
/// It touches no scene and calls no game code. Its steps leave notices, which the animator delivers between them.
class StateMachine {
public:
    /// More states than this are never mixed in a layer: a further transition drops the faintest.
    static constexpr int MaxMixedStates = 8;
    using SampleBuffer = std::array<ClipSample, 2 * MaxMixedStates>;

    /// `clips` has one for each of the controller's motions.
    StateMachine(const AnimatorController& controller, std::vector<const AnimationClip*> clips);

    void Reset();

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    bool HasLayer(int layer) const { return layer >= 0 && layer < LayerCount(); }
    /// Null for an unknown id.
    float* FindParameter(int id);
    float& LayerWeight(int layer) { return _layers[layer].Weight; }
    /// A layer below 0 stands for the first that has the state.
    void Request(int stateId, int layer, float normalizedTime, float fadeSeconds, float fadeProgress);

    // The steps of an update, in order.
    void EnterDefaultStates();
    void TakeTransitions();
    void Advance(float seconds);

    std::vector<AnimatorNotice>& Notices() { return _notices; }
    AnimatorStateInfo StateInfo(int layer, int state, double time) const;
    AnimatorStateInfo CurrentState(int layer) const;
    bool IsInTransition(int layer) const { return _layers[layer].MixedCount > 1; }
    /// The weights add up to 1, less the share of states without a clip.
    std::span<const ClipSample> Sample(int layer, SampleBuffer& buffer) const;

private:
    struct Playing {
        int State = 0;
        double Time = 0.0;  // passes
        double PreviousTime = 0.0;
        float Share = 1.0f;  // among the states that are fading out
        bool HasExited = false;
    };

    struct Change {
        int State = 0;
        float Time = 0.0f;
        float FadeSeconds = 0.0f;
        float FadeProgress = 0.0f;
    };

    struct Layer {
        std::array<Playing, MaxMixedStates> Mixed;  // the current state is the last
        int MixedCount = 0;
        float FadeSeconds = 0.0f;
        float FadeProgress = 1.0f;
        float Weight = 1.0f;
        std::optional<Change> Requested;

        std::span<Playing> Fading() { return std::span(Mixed).first(std::max(MixedCount - 1, 0)); }
        const Playing& Current() const { return Mixed[MixedCount - 1]; }
    };

    /// Where a state stands between two neighbouring motions.
    struct Blend {
        int First = 0;
        int Second = 0;
        float Progress = 0.0f;
    };

    const AnimatorState& StateOf(int layer, int state) const { return _controller.Layers()[layer].States[state]; }
    Blend BlendOf(const AnimatorState& state) const;
    float MotionLength(const AnimatorState& state) const;
    float SpeedMultiplier(const AnimatorState& state) const;
    const AnimatorTransition* FindTransition(int layer) const;
    void Enter(int layer, const Change& change);
    void ExitFadingStates(int layer);
    void FinishFade(int layer);
    void Advance(int layer, Playing& playing, float seconds);
    void NoteEvents(const std::vector<AnimationEvent>& events, float passLength, const Playing& playing, bool loops);

    const AnimatorController& _controller;
    std::vector<const AnimationClip*> _clips;
    std::vector<float> _parameters;
    std::vector<Layer> _layers;
    std::vector<int> _usedTriggers;
    std::vector<AnimatorNotice> _notices;
};

}  // namespace engine
