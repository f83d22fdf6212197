/*
 * Draws a clip, pitch and pan, sets them on the source, and starts it as a one-shot, after a
 * delay, or at once. OnCreate has to find the source first. The time of the last play holds back
 * later requests until the cooldown is over, and enabling the component clears it.
 */
#include "library/audio/audio_source_plus.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "library/extenders/array_extender.h"
#include "library/extenders/vector_extenders.h"

namespace library {

using namespace engine;

void AudioSourcePlus::Describe(TypeBuilder<AudioSourcePlus>& type)
{
    type.Requires<AudioSource>();
    type.Field("AudioClips", &AudioSourcePlus::AudioClips);
    type.Field("PlayOnEnable", &AudioSourcePlus::PlayOnEnable);
    type.Field("PlayOneShot", &AudioSourcePlus::PlayOneShot);
    type.Field("Delay", &AudioSourcePlus::Delay);
    type.Field("Pitch", &AudioSourcePlus::Pitch);
    type.Field("StereoPan", &AudioSourcePlus::StereoPan);
    type.Field("Cooldown", &AudioSourcePlus::Cooldown);
    type.Method("PlayRandomized", static_cast<void (AudioSourcePlus::*)()>(&AudioSourcePlus::PlayRandomized));
    type.Method("PlayRandomizedAtVolume",
                static_cast<void (AudioSourcePlus::*)(float)>(&AudioSourcePlus::PlayRandomized));
    type.Method("ResetCooldown", &AudioSourcePlus::ResetCooldown);
}

AudioClip* AudioSourcePlus::GetAudioClip() const
{
    return AudioClips.empty() ? nullptr : AudioClips.front().Get();
}

void AudioSourcePlus::SetAudioClip(AudioClip* clip)
{
    // A null clip still leaves one entry, so the list does not count as empty.
    AudioClips.assign(1, clip);
}

void AudioSourcePlus::PlayRandomized(float volumeScale, float pitch)
{
    // Before the first activation there is no source yet, and nothing could be heard.
    if (!Source || AudioClips.empty() || Time::Now() - _lastPlayTime < Cooldown)
        return;

    Source->SetClip(ArrayExtender::GetRandom(AudioClips).Get());
    // NaN can't be a real pitch, so it can stand for "none given". It needs isnan, since NaN is
    // unequal even to itself.
    Source->SetPitch(std::isnan(pitch) ? Vector2Extender::GetRandom(Pitch) : pitch);
    Source->SetStereoPan(Vector2Extender::GetRandom(StereoPan));
    if (PlayOneShot)
        Source->PlayOneShot(Source->Clip(), volumeScale);
    else if (!Approximately(Delay, Vector2(0.0f)))
        Source->PlayDelayed(Vector2Extender::GetRandom(Delay));
    else
        Source->Play();
    // Reached only when a sound was requested from the source, so refused calls don't prolong the
    // cooldown. With 0.15, a play at 2.0 refuses a call at 2.1 and lets one at 2.2 through. A
    // delayed sound counts from the request, not from when it is heard.
    _lastPlayTime = Time::Now();
}

void AudioSourcePlus::OnCreate()
{
    Source = RequireComponent<AudioSource>();
    // Otherwise the source could start by itself on activation, without the random draw or the
    // cooldown.
    Source->SetPlayOnActivation(false);
}

void AudioSourcePlus::OnEnable()
{
    // Comes before the play: a last time of minus infinity makes the elapsed time infinite, so no
    // cooldown can block it.
    ResetCooldown();
    if (PlayOnEnable)
        PlayRandomized();
}

}  // namespace library
