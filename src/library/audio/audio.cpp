/*
 * Adds one audio source to its own object for each mixer group listed in data, and finds a source
 * by its group. The sources are made in OnAwake, so a lookup before that gives null.
 */
#include "library/audio/audio.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/data/type_builder.h"

namespace library {

using namespace engine;

void Audio::Describe(TypeBuilder<Audio>& type)
{
    type.Field("_audioMixerGroups", &Audio::_audioMixerGroups);
}

AudioSource* Audio::operator[](const AudioMixerGroup* group) const
{
    for (const Ref<AudioSource>& source : _audioSources) {
        // The reference is tested first, as a source may have been destroyed since it was added.
        if (source && source->OutputGroup() == group)
            return source.Get();
    }
    return nullptr;
}

void Audio::OnAwake()
{
    for (const Ref<AudioMixerGroup>& group : _audioMixerGroups) {
        AudioSource& source = GetObject().AddComponent<AudioSource>();
        source.SetOutputGroup(group.Get());
        _audioSources.emplace_back(source);
    }
}

}  // namespace library
