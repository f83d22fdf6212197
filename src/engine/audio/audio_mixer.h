#pragma once

#include "engine/data/asset.h"

#include <map>

namespace engine {

/// A set of named levels in decibels, which the game turns and its groups follow.
class AudioMixer final : public Asset {
public:
    /// This level and all below it are silence.
    static constexpr float Silence = -80.0f;

    /// Both throw for a name that the mixer does not expose.
    float Level(std::string_view name) const;
    void SetLevel(std::string_view name, float decibels);

    static void Describe(TypeBuilder<AudioMixer>& type);

private:
    std::map<std::string, float> _levels = {{"Master", 0.0f}};
};

/// Where sources send their sound: a fixed volume under one of a mixer's levels.
class AudioMixerGroup final : public Asset {
public:
    /// The factor on the sound's amplitude.
    float Gain() const;

    void OnLoad() override;

    static void Describe(TypeBuilder<AudioMixerGroup>& type);

private:
    Ref<AudioMixer> _mixer;
    std::string _level = "Master";
    float _volume = 0.0f;  // decibels
};

}  // namespace engine
