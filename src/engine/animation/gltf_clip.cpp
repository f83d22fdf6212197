/*
 * Turns one animation of a glTF file into a clip made of keyed tracks. ImportClip goes through the
 * channels, ReadKeys pairs the times with their values, and Convert mirrors the result. Steps and
 * splines are rewritten as ordinary keys on the way, so a track carries no interpolation mode.
 * Convert has to come after that, because it compares each rotation with the key just before it.
 */
#include "engine/animation/gltf_import.h"

#include "engine/animation/animation_clip.h"

namespace engine {
namespace {

using Keys = std::vector<AnimationTrack::Key>;

// Each span yields seven keys in between and one at its end. More would follow the curve closer,
// at the cost of longer tracks.
constexpr int PiecesPerSplineSpan = 8;

/// None for morph weights, which nothing here draws.
std::optional<AnimatedProperty> PropertyOf(const std::string& path)
{
    if (path == "translation")
        return AnimatedProperty::Position;
    if (path == "rotation")
        return AnimatedProperty::Rotation;
    if (path == "scale")
        return AnimatedProperty::Scale;
    return std::nullopt;
}

/// `values` has three for each time: the tangent in, the value, the tangent out.
Keys FlattenSpline(const std::vector<Vector4>& times, const std::vector<Vector4>& values)
{
    // Relies on there being at least one time, which holds because GltfFile rejects empty
    // accessors.
    Keys keys{{times[0].x, values[1]}};
    for (std::size_t i = 1; i < times.size(); ++i) {
        // The triple of key i starts at 3 * i. For i = 1, values[1] and values[2] are the value
        // and outgoing tangent of the previous key, and values[3] and values[4] the incoming
        // tangent and value of this one. Tangents are per second, hence the factor of span.
        const float span = times[i].x - times[i - 1].x;
        const Vector4 from = values[3 * i - 2];
        const Vector4 leaving = values[3 * i - 1] * span;
        const Vector4 arriving = values[3 * i] * span;
        const Vector4 to = values[3 * i + 1];
        for (int piece = 1; piece < PiecesPerSplineSpan; ++piece) {
            const float t = static_cast<float>(piece) / PiecesPerSplineSpan;
            const float rest = 1.0f - t;
            // The cubic Hermite curve, with its terms regrouped. At t = 0.5 it gives the midpoint
            // of both values plus an eighth of (leaving - arriving).
            keys.push_back({times[i - 1].x + span * t, from + (to - from) * (t * t * (3.0f - 2.0f * t)) +
                                                           (leaving * rest - arriving * t) * (t * rest)});
        }
        keys.push_back({times[i].x, to});
    }
    return keys;
}

Keys ReadKeys(const GltfFile& file, const tinygltf::AnimationSampler& sampler, int width)
{
    const std::vector<Vector4> times = file.ReadVectors(sampler.input, 1);
    const std::vector<Vector4> values = file.ReadVectors(sampler.output, width);
    const bool isSpline = sampler.interpolation == "CUBICSPLINE";
    if (values.size() != times.size() * (isSpline ? 3 : 1))
        Fail("an animation has {} values for {} times", values.size(), times.size());
    // Equal neighbours pass, as the order need not be strict.
    if (!std::ranges::is_sorted(times, {}, [](Vector4 time) { return time.x; }))
        Fail("an animation's times do not ascend");
    if (isSpline)
        return FlattenSpline(times, values);

    Keys keys;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Holds the old value up to the moment of the jump. Values A and B at times 0 and 1 become
        // A at 0, A at 1 and B at 1.
        if (i > 0 && sampler.interpolation == "STEP")
            keys.push_back({times[i].x, values[i - 1]});
        keys.push_back({times[i].x, values[i]});
    }
    return keys;
}

// Scale passes through unchanged. A quaternion and its negative are the same rotation, so signs
// may be flipped freely; each key is compared with its already corrected predecessor, which
// carries the choice along the track.
void Convert(Keys& keys, AnimatedProperty property)
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Vector4& value = keys[i].Value;
        if (property == AnimatedProperty::Position)
            value *= Mirror::Vector;
        if (property != AnimatedProperty::Rotation)
            continue;
        value *= Mirror::Rotation;
        // Keys are mixed component by component, which takes the short way only between these signs.
        if (i > 0 && glm::dot(value, keys[i - 1].Value) < 0.0f)
            value = -value;
    }
}

}  // namespace

std::unique_ptr<AnimationClip> ImportClip(const GltfFile& file, const GltfTree& tree, int index)
{
    const tinygltf::Animation& animation = file.Document().animations[index];
    std::vector<AnimationTrack> tracks;
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        const std::optional<AnimatedProperty> property = PropertyOf(channel.target_path);
        // Skips channels that would move nothing here: those of an unsupported property, or whose
        // target has no path in the tree.
        if (!property || !tree.PathOf(channel.target_node))
            continue;

        // Rotations are quaternions with four components, while positions and scales have three.
        Keys keys = ReadKeys(file, GltfFile::Item(animation.samplers, channel.sampler, "animation sampler"),
                             property == AnimatedProperty::Rotation ? 4 : 3);
        Convert(keys, *property);
        tracks.push_back({.Path = *tree.PathOf(channel.target_node), .Property = *property, .Keys = std::move(keys)});
    }
    return std::make_unique<AnimationClip>(std::move(tracks));
}

}  // namespace engine
