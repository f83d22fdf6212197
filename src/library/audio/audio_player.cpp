/*
 * Hands the clip to the shared source that Audio keeps for the chosen mixer group. The source is
 * looked up again on every call, so a changed group takes effect at the next play. The clip goes
 * out as a one-shot, which overlaps what that source is already playing.
 */
#include "library/audio/audio_player.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/data/type_builder.h"
#include "library/audio/audio.h"

namespace library {

using namespace engine;

void AudioPlayer::Describe(TypeBuilder<AudioPlayer>& type)
{
    type.Field("AudioClip", &AudioPlayer::AudioClip);
    type.Field("OutputAudioMixerGroup", &AudioPlayer::OutputAudioMixerGroup);
    type.Field("VolumeScale", &AudioPlayer::VolumeScale);
    type.Method("PlayOneShot", &AudioPlayer::PlayOneShot);
}

void AudioPlayer::PlayOneShot()
{
    if (AudioSource* source = Audio::Instance()[OutputAudioMixerGroup.Get()])
        source->PlayOneShot(AudioClip.Get(), VolumeScale);
}

}  // namespace library
