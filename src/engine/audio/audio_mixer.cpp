/*
 * Finds named decibel levels and turns them into a factor on amplitude. Reading and setting share
 * one lookup that throws for an unknown name.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/core/error.h"
#include "engine/data/type_builder.h"

namespace engine {
namespace {

// The map's type is a parameter so that one body serves both the const read and the write through
// the returned reference.
template <class Levels>
auto& FindLevel(Levels& levels, std::string_view name, const AudioMixer& mixer)
{
    const auto level = levels.find(std::string(name));
    if (level == levels.end())
        Fail("The mixer \"{}\" exposes no level \"{}\"", mixer.Name(), name);
    return level->second;
}

}  // namespace

void AudioMixer::Describe(TypeBuilder<AudioMixer>& type)
{
    type.Field("_levels", &AudioMixer::_levels);
}

float AudioMixer::Level(std::string_view name) const
{
    return FindLevel(_levels, name, *this);
}

void AudioMixer::SetLevel(std::string_view name, float decibels)
{
    FindLevel(_levels, name, *this) = decibels;
}

void AudioMixerGroup::Describe(TypeBuilder<AudioMixerGroup>& type)
{
    type.Field("_mixer", &AudioMixerGroup::_mixer).Required();
    type.Field("_level", &AudioMixerGroup::_level);
    type.Field("_volume", &AudioMixerGroup::_volume);
}

void AudioMixerGroup::OnLoad()
{
    // Refuses a level that the mixer lacks now, and not at the first sound.
    _mixer->Level(_level);
}

float AudioMixerGroup::Gain() const
{
    const float level = _mixer->Level(_level);
    // Decibels add where factors multiply: a level of -14 with a volume of -6 makes -20, a factor
    // of 0.1. The test looks at the level alone, so a group's volume cannot lift a silenced level.
    return level <= AudioMixer::Silence ? 0.0f : std::pow(10.0f, (level + _volume) / 20.0f);
}

}  // namespace engine
