#pragma once

#include "engine/animation/animation_clip.h"
#include "engine/animation/state_behaviour.h"

#include <optional>

namespace engine {

// The records of a controller. In each, the fields after the blank line are worked out as the controller loads.

/// Bools and triggers are kept as 0 and 1.
struct AnimatorParameter {
    std::string Name;
    int Id = 0;
    float Default = 0.0f;
    bool IsTrigger = false;
};

/// In data: {"MoveSpeed": 1, "IsMoving": false, "Hit": "Trigger"}.
struct AnimatorParameters {
    std::vector<AnimatorParameter> All;

    /// -1 when there is none.
    int IndexOf(int id) const;
    void Read(const DataNode& node, DataReader& reader);
};

/// One clip of a state: an asset, or the name of a clip in whichever model the animator has.
struct AnimatorMotion {
    Ref<AnimationClip> Clip;
    std::string ModelClip;
    float Threshold = 0.0f;  ///< The value of the blend parameter at which it plays alone.

    static void Describe(TypeBuilder<AnimatorMotion>& type);
};

/// In data: "IsMoving", "!IsMoving", "MoveSpeed > 0.1" or "MoveSpeed < 2".
struct AnimatorCondition {
    enum class Test { IsSet, IsClear, Above, Below };

    std::string Parameter;
    Test Kind = Test::IsSet;
    float Threshold = 0.0f;

    int ParameterIndex = -1;

    bool Holds(float value) const;
    void Read(const DataNode& node, DataReader& reader);
};

struct AnimatorTransition {
    /// Names of states or tags. Empty for every state; then only a trigger leads from `To` to itself.
    std::vector<std::string> From;
    /// States or tags to leave out of `From`.
    std::vector<std::string> Except;
    std::string To;
    std::vector<AnimatorCondition> When;
    /// Passes that the state must have played. Below 1 in a looping state, that moment of every pass.
    std::optional<float> ExitTime;
    float Duration = 0.0f;  ///< Seconds.

    int Destination = -1;

    static void Describe(TypeBuilder<AnimatorTransition>& type);
};

/// Plays one clip, a blend, or nothing (which lasts one second and leaves the pose to the layers below).
struct AnimatorState {
    std::string Name;
    std::string Tag;
    Ref<AnimationClip> Clip;
    std::string ModelClip;
    std::string BlendParameter;
    std::vector<AnimatorMotion> Blend;  ///< By ascending threshold.
    bool Loops = false;
    float Speed = 1.0f;
    std::string SpeedParameter;
    std::vector<AnimationEvent> Events;
    std::vector<std::shared_ptr<StateBehaviour>> Behaviours;

    int NameId = 0;
    int TagId = 0;
    int BlendParameterIndex = -1;
    int SpeedParameterIndex = -1;
    int FirstMotion = 0;  ///< In the controller's Motions.
    int MotionCount = 0;
    std::vector<int> Exits;  ///< The layer's transitions that leave it, in the order written.

    static void Describe(TypeBuilder<AnimatorState>& type);
};

/// One state machine. It starts in its first state.
struct AnimatorLayer {
    std::string Name;
    float Weight = 1.0f;
    /// Adds each clip's departure from its own first frame, instead of replacing the pose below.
    bool IsAdditive = false;
    /// Paths of the objects that it moves, each with its descendants. Empty for all.
    std::vector<std::string> Mask;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;
    /// These hear of every state of the layer, before the state's own.
    std::vector<std::shared_ptr<StateBehaviour>> Behaviours;

    /// -1 when there is none.
    int IndexOf(int stateId) const;
    bool Moves(std::string_view path) const;

    static void Describe(TypeBuilder<AnimatorLayer>& type);
};

/// Parameters and layered state machines, shared by any number of animators. See docs/engine/animation.md.
class AnimatorController final : public Asset {
public:
    const AnimatorParameters& Parameters() const { return _parameters; }
    const std::vector<AnimatorLayer>& Layers() const { return _layers; }
    /// Those of all states, in order.
    const std::vector<AnimatorMotion>& Motions() const { return _motions; }

    void OnLoad() override;

    static void Describe(TypeBuilder<AnimatorController>& type);

private:
    int RequireParameter(const std::string& name) const;
    void Prepare(AnimatorState& state);
    void Prepare(AnimatorLayer& layer);
    void Connect(AnimatorLayer& layer, int transitionIndex) const;

    AnimatorParameters _parameters;
    std::vector<AnimatorLayer> _layers;
    std::vector<AnimatorMotion> _motions;
};

}  // namespace engine
