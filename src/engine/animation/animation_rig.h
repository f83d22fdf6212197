#pragma once

#include "engine/animation/state_machine.h"

namespace engine {

class Transform;

/// The properties that one animator's clips can move, and the mixing of those clips into a pose.
///
/// A property is written only while a playing clip has a track for it, and once more to put it back at rest. So code
/// and tweens are free to move whatever is not being animated.
class AnimationRig {
public:
    /// Takes the present values as the rest pose. Throws for a track that finds nothing to move below `root`.
    AnimationRig(Transform& root, const AnimatorController& controller, std::span<const AnimationClip* const> clips);

    /// Lays one layer over those added before.
    void AddLayer(int layer, float weight, std::span<const ClipSample> samples);
    /// Writes what has been added since the last call, and puts the rest back at rest.
    void Apply();

private:
    struct Channel {
        Vector4 Rest;
        Vector4 Pose;
        Vector4 Sum;  // weighted, of the layer being added
        float SumWeight = 0.0f;
        AnimatedProperty Property = AnimatedProperty::Position;
        bool IsPosed = false;
        bool WasPosed = false;
        ObjectHandle Target;  // a transform, or for alpha the component that has one
    };

    struct Binding {
        const AnimationTrack* Track;
        int Channel;
    };

    int ChannelFor(Transform& root, const AnimationTrack& track, const AnimationClip& clip);

    std::vector<Channel> _channels;
    std::vector<std::vector<Binding>> _motions;  // each without the tracks that its layer masks
    std::vector<bool> _isLayerAdditive;
};

}  // namespace engine
