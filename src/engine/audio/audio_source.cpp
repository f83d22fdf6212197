/*
 * Holds a source's settings and turns its play and stop calls into entries in the engine's voices,
 * which handle timing and output. The setters for volume, pitch, pan and looping just store
 * values, which the voices read at their next update.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/voices.h"
#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& type)
{
    type.Field("_clip", &AudioSource::_clip);
    type.Field("_outputGroup", &AudioSource::_outputGroup);
    type.Field("_volume", &AudioSource::_volume);
    type.Field("_pitch", &AudioSource::_pitch);
    type.Field("_stereoPan", &AudioSource::_stereoPan);
    type.Field("_loop", &AudioSource::_loop);
    type.Field("_playOnActivation", &AudioSource::_playOnActivation);
    type.Method("Play", &AudioSource::Play);
    type.Method("Stop", &AudioSource::Stop);
}

AudioClip* AudioSource::Clip() const
{
    return _clip.Get();
}

void AudioSource::SetClip(AudioClip* clip)
{
    _clip = clip;
}

AudioMixerGroup* AudioSource::OutputGroup() const
{
    return _outputGroup.Get();
}

void AudioSource::SetOutputGroup(AudioMixerGroup* group)
{
    _outputGroup = group;
}

void AudioSource::SetPlayOnActivation(bool plays)
{
    _playOnActivation = plays;
    // Drops an activation play that the output has not heard of yet; one that has started plays
    // on.
    if (!plays)
        PerEngine<Voices>().WithdrawActivation(*this);
}

void AudioSource::PlayDelayed(float seconds)
{
    if (!_clip || !IsActiveAndEnabled())
        return;
    // Has to come before the new voice is added, or it would remove that one too. One-shots play
    // on.
    PerEngine<Voices>().StopClip(*this);
    PerEngine<Voices>().Add(*this, *_clip, VoiceKind::Clip, 1.0f, seconds);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    if (clip && IsActiveAndEnabled())
        PerEngine<Voices>().Add(*this, *clip, VoiceKind::OneShot, volumeScale);
}

void AudioSource::Stop()
{
    PerEngine<Voices>().StopAll(*this);
}

bool AudioSource::IsPlaying() const
{
    return PerEngine<Voices>().IsPlaying(*this);
}

void AudioSource::OnEnable()
{
    // The separate kind lets WithdrawActivation tell this play from one that a script asked for.
    if (_playOnActivation && _clip)
        PerEngine<Voices>().Add(*this, *_clip, VoiceKind::Activation);
}

void AudioSource::OnDisable()
{
    Stop();
}

}  // namespace engine
