/*
 * Loads keyframe tracks and timed events, and works out a track's value at a given time.
 * AnimationTrack::Read enforces what Sample relies on: at least one key, with finite times that
 * start at 0 or later and do not descend. OnLoad then sorts the events and fits the length. The
 * constructor for ready-made tracks runs OnLoad but not those checks, so its caller must keep the
 * same rules.
 */
#include "engine/animation/animation_clip.h"

#include "engine/data/type_builder.h"

#include <algorithm>

namespace engine {
namespace {

Vector4 ReadKeyValue(const DataNode& node, AnimatedProperty property, DataReader& reader)
{
    // A single number scales all axes alike: 2 becomes (2, 2, 2). An alpha is spread the same way,
    // and is later read from x.
    const bool isEvenScale = property == AnimatedProperty::Scale && node.IsNumber();
    if (property == AnimatedProperty::Alpha || isEvenScale)
        return {Vector3(node.AsFloat()), 0.0f};

    Vector3 value;
    ReadValue(value, node, reader);
    return {value, 0.0f};
}

AnimationTrack::Key ReadKey(const DataNode& node, AnimatedProperty property, DataReader& reader)
{
    const std::vector<DataNode>& items = node.Items();
    if (items.size() != 2 && items.size() != 3)
        node.FailExpecting("[time, value] or [time, value, ease]");

    AnimationTrack::Key key{items[0].AsFloat(), ReadKeyValue(items[1], property, reader)};
    if (items.size() == 3)
        ReadValue(key.Approach, items[2], reader);
    return key;
}

Vector4 Interpolate(const AnimationTrack& track, float time)
{
    const std::vector<AnimationTrack::Key>& keys = track.Keys;
    if (time >= keys.back().Time)
        return keys.back().Value;
    // The negated test also catches a NaN time, which would otherwise reach the search below.
    if (!(time >= keys.front().Time))
        return keys.front().Value;

    // This is the first key later than `time`, so it exists, has a predecessor, and is strictly
    // later than that one; the division cannot be by zero. With keys at 0, 1, 1 and 3, time 1
    // starts from the second key of the pair, which makes the jump.
    const auto next = std::ranges::upper_bound(keys, time, {}, &AnimationTrack::Key::Time);
    const AnimationTrack::Key& previous = *(next - 1);
    float progress = (time - previous.Time) / (next->Time - previous.Time);
    if (next->Approach != Ease::Linear)
        progress = Evaluate(next->Approach, progress);
    return previous.Value + (next->Value - previous.Value) * progress;
}

}  // namespace

Vector4 AnimationTrack::Sample(float time) const
{
    const Vector4 value = Interpolate(*this, time);
    if (!IsEuler)
        return value;
    // Converted only after interpolating: keys of 0 and 720 degrees give two full turns, whereas
    // their quaternions would stand for the same rotation.
    const Quaternion rotation = FromEuler(Vector3(value));
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

void AnimationTrack::Read(const DataNode& node, DataReader& reader)
{
    for (const DataNode::Member& member : node.Members()) {
        if (member.Key != "Path" && member.Key != "Property" && member.Key != "Keys")
            Fail("unknown field \"{}\": a track has Path, Property and Keys", member.Key);
    }
    if (const DataNode* path = node.Find("Path"))
        Path = path->AsText();
    // Must precede the keys, whose values are parsed according to the property.
    ReadValue(Property, node.Require("Property"), reader);
    IsEuler = Property == AnimatedProperty::Rotation;

    Keys.clear();
    for (const DataNode& item : node.Require("Keys").Items()) {
        const Key key = ReadKey(item, Property, reader);
        // Equal times pass, so 0, 1, 1 is valid while 0, 2, 1 is not. NaN needs the finite test,
        // since it would slip through the comparison.
        if (!std::isfinite(key.Time) || key.Time < (Keys.empty() ? 0.0f : Keys.back().Time))
            Fail("key times must ascend from 0, found {}", key.Time);
        Keys.push_back(key);
    }
    if (Keys.empty())
        Fail("a track needs at least one key");
}

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& type)
{
    type.Field("Time", &AnimationEvent::Time);
    type.Field("Method", &AnimationEvent::Method).Required();
    type.Field("Argument", &AnimationEvent::Argument);
}

AnimationClip::AnimationClip(std::vector<AnimationTrack> tracks) : _tracks(std::move(tracks))
{
    OnLoad();
}

void AnimationClip::OnLoad()
{
    // Stable, so events at the same time keep their order from the data.
    std::ranges::stable_sort(_events, {}, &AnimationEvent::Time);
    if (!_events.empty())
        _length = std::max(_length, _events.back().Time);
    // The length only grows: 2 from the data stays 2 with a last key at 1.5, but becomes 3 with
    // one at 3.
    for (const AnimationTrack& track : _tracks)
        _length = std::max(_length, track.Keys.back().Time);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type)
{
    type.Field("_tracks", &AnimationClip::_tracks);
    type.Field("_events", &AnimationClip::_events);
    type.Field("_length", &AnimationClip::_length);
}

}  // namespace engine
