#pragma once

#include "engine/core/enum_names.h"
#include "engine/data/asset.h"
#include "engine/data/data_node.h"
#include "engine/math/vector.h"
#include "engine/tweens/ease.h"

namespace engine {

enum class AnimatedProperty { Position, Rotation, Scale, Alpha };
ENUM_NAMES(AnimatedProperty, Position, Rotation, Scale, Alpha)

/// The keys of one local property of one object. Values are held before the first key and after the last.
struct AnimationTrack {
    struct Key {
        float Time = 0.0f;  ///< Seconds.
        Vector4 Value;
        Ease Approach = Ease::Linear;  ///< How the value gets here from the key before.
    };

    /// From the animator's object; empty for that object itself.
    std::string Path;
    AnimatedProperty Property = AnimatedProperty::Position;
    /// The keys hold Euler degrees, and so can turn by any amount, rather than quaternions.
    bool IsEuler = false;
    /// At least one, by ascending time. Two at the same time make a jump.
    std::vector<Key> Keys;

    /// A rotation comes as a quaternion's x, y, z and w, of roughly unit length; an alpha as x.
    Vector4 Sample(float time) const;

    void Read(const DataNode& node, DataReader& reader);
};

/// Calls a described method on the components of the animator's object.
struct AnimationEvent {
    float Time = 0.0f;  ///< Seconds in a clip; a share of one pass in a state.
    std::string Method;
    DataNode Argument;  ///< Null for none.

    static void Describe(TypeBuilder<AnimationEvent>& type);
};

/// Keyframed motion: a part of a model, or a data asset. See docs/engine/animation.md.
class AnimationClip final : public Asset {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::vector<AnimationTrack> tracks);

    /// Seconds: up to the last key or event, unless the data asks for more.
    float Length() const { return _length; }
    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

    void OnLoad() override;

    static void Describe(TypeBuilder<AnimationClip>& type);

private:
    std::vector<AnimationTrack> _tracks;
    std::vector<AnimationEvent> _events;
    float _length = 0.0f;
};

}  // namespace engine
