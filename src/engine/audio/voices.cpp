/*
 * Keeps the list of waiting and playing voices and works out their timing itself, without asking
 * the output. Adding only queues a voice; Update later starts it, moves its position on, passes
 * changed settings to the output and drops it at its end.
 */
#include "engine/audio/voices.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {

/// Sounds do not play backwards or stand still.
constexpr float MinPitch = 0.01f;

}  // namespace

template <class Predicate>
void Voices::StopIf(Predicate shouldStop)
{
    std::erase_if(_voices, [&](const Voice& voice) {
        if (!shouldStop(voice))
            return false;
        if (voice.HasStarted)
            AudioOutput::Current().Stop(voice.Id);
        return true;
    });
}

void Voices::Add(AudioSource& source, AudioClip& clip, VoiceKind kind, float volumeScale, float delay)
{
    // The count goes up first, so ids begin at 1 and differ from the 0 of an unused output
    // channel.
    _voices.push_back({++_lastId, source, clip, kind, volumeScale, Time::PreciseUnscaledNow() + delay});
}

void Voices::StopAll(const AudioSource& source)
{
    StopIf([&](const Voice& voice) { return voice.Source == &source; });
}

void Voices::StopClip(const AudioSource& source)
{
    StopIf([&](const Voice& voice) { return voice.Source == &source && voice.Kind != VoiceKind::OneShot; });
}

void Voices::WithdrawActivation(const AudioSource& source)
{
    StopIf([&](const Voice& voice) {
        return voice.Source == &source && voice.Kind == VoiceKind::Activation && !voice.HasStarted;
    });
}

bool Voices::IsPlaying(const AudioSource& source) const
{
    return std::ranges::any_of(_voices, [&](const Voice& voice) { return voice.Source == &source; });
}

void Voices::Update()
{
    // Comes first because Advance follows both references unchecked.
    StopIf([](const Voice& voice) { return !voice.Source || !voice.Clip; });

    std::size_t kept = 0;
    for (Voice& voice : _voices) {
        // Moves the surviving voices to the front in their order, over those that have ended.
        if (Advance(voice))
            _voices[kept++] = voice;
    }
    _voices.resize(kept);
}

VoiceSettings Voices::SettingsOf(const Voice& voice)
{
    const AudioSource& source = *voice.Source;
    const float groupGain = source.OutputGroup() ? source.OutputGroup()->Gain() : 1.0f;
    return {.Gain = std::max(0.0f, source.Volume() * voice.VolumeScale * groupGain),
            .Pitch = std::max(MinPitch, source.Pitch()),
            .Pan = source.StereoPan(),
            .Loops = source.IsLooping() && voice.Kind != VoiceKind::OneShot};
}

bool Voices::Advance(Voice& voice)
{
    const VoiceSettings settings = SettingsOf(voice);
    if (!voice.HasStarted) {
        voice.HasStarted = Time::PreciseUnscaledNow() >= voice.StartTime;
        if (voice.HasStarted)
            AudioOutput::Current().Start(voice.Id, *voice.Clip, settings);
    } else {
        // The time that has passed was played with the settings of the last update, so those count
        // and not the new ones. Half a second at pitch 2 moves 1 second into the clip.
        voice.Position += Time::UnscaledDelta() * voice.Settings.Pitch;
        // Wraps instead of ending: 2.3 seconds into a clip of 2 becomes 0.3, so a looping voice
        // does not reach the end test's limit.
        if (voice.Settings.Loops)
            voice.Position = std::fmod(voice.Position, voice.Clip->Length());
        if (voice.Position >= voice.Clip->Length())
            return false;
        if (settings != voice.Settings)
            AudioOutput::Current().Change(voice.Id, settings);
    }
    // Kept for the next update, both to measure progress and to notice a change.
    voice.Settings = settings;
    return true;
}

}  // namespace engine
