/*
 * Mixes sampled clips into a pose and writes it to transforms and alpha components. The
 * constructor resolves each unmasked track to a channel, which tracks moving the same property of
 * the same target share. AddLayer then gathers weighted samples per channel and folds them into
 * the pose; layers must come in order, since each builds on the result of those before. Apply
 * writes the pose and starts the next one from rest. Bindings point straight into the clips'
 * tracks, so the clips must outlive the rig.
 */
#include "engine/animation/animation_rig.h"

#include "engine/animation/animated_alpha.h"
#include "engine/core/error.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

constexpr Vector4 NoTurn{0.0f, 0.0f, 0.0f, 1.0f};

Vector4 Pack(Quaternion rotation)
{
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

// Weighted sums are not of unit length, so they are normalized here. A sum of length zero, or NaN,
// gives no rotation instead of a division by zero. The constructor takes w first, whereas the
// vector holds it last.
Quaternion Unpack(Vector4 value)
{
    const float length = std::sqrt(glm::dot(value, value));
    if (!(length > 0.0f))
        return NoRotation;
    value *= 1.0f / length;
    return {value.w, value.x, value.y, value.z};
}

/// A quaternion and its negation are one rotation; only those on the same side can be averaged.
Vector4 OnSideOf(Vector4 reference, Vector4 rotation)
{
    return glm::dot(reference, rotation) < 0.0f ? -rotation : rotation;
}

Vector4 Read(Object& target, AnimatedProperty property)
{
    switch (property) {
    case AnimatedProperty::Position: return {static_cast<Transform&>(target).LocalPosition(), 0.0f};
    case AnimatedProperty::Rotation: return Pack(static_cast<Transform&>(target).LocalRotation());
    case AnimatedProperty::Scale: return {static_cast<Transform&>(target).LocalScale(), 0.0f};
    case AnimatedProperty::Alpha: return Vector4(AnimatedAlpha::Read(static_cast<Component&>(target)));
    }
    return {};
}

void Write(Object& target, AnimatedProperty property, Vector4 value)
{
    switch (property) {
    case AnimatedProperty::Position: static_cast<Transform&>(target).SetLocalPosition(Vector3(value)); break;
    case AnimatedProperty::Rotation: static_cast<Transform&>(target).SetLocalRotation(Unpack(value)); break;
    case AnimatedProperty::Scale: static_cast<Transform&>(target).SetLocalScale(Vector3(value)); break;
    // Additive layers can push an alpha outside 0 to 1.
    case AnimatedProperty::Alpha: AnimatedAlpha::Write(static_cast<Component&>(target), Clamp01(value.x)); break;
    }
}

/// How far `value` has come from the track's first frame.
Vector4 Departure(const AnimationTrack& track, Vector4 value)
{
    const Vector4 first = track.Sample(0.0f);
    if (track.Property != AnimatedProperty::Rotation)
        return value - first;
    // The turn that leads from the first frame to `value`, so that first * departure = value.
    // About one axis, 30 degrees at first and 50 now give 20.
    return Pack(glm::conjugate(Unpack(first)) * Unpack(value));
}

// `sum` already carries its weight, so only the pose is scaled. A pose of 10 and one sample of 20
// at weight 0.25 give 7.5 + 5 = 12.5.
Vector4 Replace(Vector4 pose, Vector4 sum, float weight, bool isRotation)
{
    return pose * (1.0f - weight) + (isRotation ? OnSideOf(pose, sum) : sum);
}

Vector4 Add(Vector4 pose, Vector4 sum, float weight, bool isRotation)
{
    // Blending from no turn shrinks the added rotation by its weight: 20 degrees at weight 0.5 add
    // 10. It is multiplied on the right, and so turns about the axes of the pose.
    return isRotation ? Pack(Unpack(pose) * Unpack(Replace(NoTurn, sum, weight, true))) : pose + sum;
}

}  // namespace

AnimationRig::AnimationRig(Transform& root, const AnimatorController& controller,
                           std::span<const AnimationClip* const> clips)
    : _motions(clips.size())
{
    for (const AnimatorLayer& layer : controller.Layers()) {
        _isLayerAdditive.push_back(layer.IsAdditive);
        // Relies on each layer having a state, and on the motions of its states forming one
        // unbroken run.
        const int end = layer.States.back().FirstMotion + layer.States.back().MotionCount;
        for (int motion = layer.States.front().FirstMotion; motion < end; ++motion) {
            _motions[motion].reserve(clips[motion]->Tracks().size());
            for (const AnimationTrack& track : clips[motion]->Tracks()) {
                if (layer.Moves(track.Path))
                    _motions[motion].push_back({&track, ChannelFor(root, track, *clips[motion])});
            }
        }
    }
}

int AnimationRig::ChannelFor(Transform& root, const AnimationTrack& track, const AnimationClip& clip)
{
    Transform* transform = track.Path.empty() ? &root : root.Find(track.Path);
    Object* target = transform;
    if (transform && track.Property == AnimatedProperty::Alpha)
        target = AnimatedAlpha::FindOwner(transform->GetObject());
    if (!target) {
        Fail("The clip \"{}\" animates the {} of \"{}\", which \"{}\" does not have", clip.Name(),
             NameOf(track.Property), track.Path, root.GetObject().Path());
    }

    const ObjectHandle handle(target);
    for (int i = 0; i < Count(_channels); ++i) {
        // Reusing the channel lets several clips be averaged in one sum; separate channels would
        // overwrite each other in Apply.
        if (_channels[i].Target == handle && _channels[i].Property == track.Property)
            return i;
    }
    const Vector4 rest = Read(*target, track.Property);
    _channels.push_back({.Rest = rest, .Pose = rest, .Property = track.Property, .Target = handle});
    return Count(_channels) - 1;
}

void AnimationRig::AddLayer(int layer, float weight, std::span<const ClipSample> samples)
{
    if (samples.empty() || !(weight > 0.0f))
        return;

    const bool isAdditive = _isLayerAdditive[layer];
    for (const ClipSample& sample : samples) {
        // Samples weighted 0.75 and 0.25 in a layer of weight 0.5 get shares of 0.375 and 0.125.
        const float share = sample.Weight * weight;
        for (const auto& [track, index] : _motions[sample.Motion]) {
            Channel& channel = _channels[index];
            Vector4 value = track->Sample(sample.Time);
            if (isAdditive)
                value = Departure(*track, value);
            // The sum starts at zero, which leaves the first sample's sign alone; later samples
            // are flipped to match it.
            if (channel.Property == AnimatedProperty::Rotation)
                value = OnSideOf(channel.Sum, value);
            channel.Sum += value * share;
            channel.SumWeight += share;
        }
    }

    for (Channel& channel : _channels) {
        // Channels that this layer does not move keep their pose. If just one of two blended clips
        // has the track, the weight stays below 1 and the pose beneath fills the remainder.
        if (channel.SumWeight == 0.0f)
            continue;
        const bool isRotation = channel.Property == AnimatedProperty::Rotation;
        channel.Pose = isAdditive ? Add(channel.Pose, channel.Sum, channel.SumWeight, isRotation)
                                  : Replace(channel.Pose, channel.Sum, channel.SumWeight, isRotation);
        // Cleared for the next layer, which gathers into the same fields.
        channel.Sum = Vector4(0.0f);
        channel.SumWeight = 0.0f;
        channel.IsPosed = true;
    }
}

void AnimationRig::Apply()
{
    for (Channel& channel : _channels) {
        // A channel that was posed last time but not now still holds its rest value in Pose, so
        // this round restores it; after that it is left alone. Calling Apply without any AddLayer
        // therefore puts everything back at rest.
        if (!channel.IsPosed && !channel.WasPosed)
            continue;
        if (Object* target = channel.Target.Find())
            Write(*target, channel.Property, channel.Pose);
        channel.Pose = channel.Rest;
        channel.WasPosed = std::exchange(channel.IsPosed, false);
    }
}

}  // namespace engine
