#pragma once

#include "engine/audio/audio_source.h"

#include <vector>

namespace library {

/// Plays a clip drawn from a list on the audio source beside it, with a random pitch, pan and delay, and never twice
/// within its cooldown.
class AudioSourcePlus final : public engine::Component {
public:
    std::vector<engine::Ref<engine::AudioClip>> AudioClips;
    bool PlayOnEnable = false;
    /// Overlaps earlier sounds instead of replacing them. Only a one-shot heeds the volume scale, and it has no delay.
    bool PlayOneShot = false;
    // Ranges, as (min, max).
    engine::Vector2 Delay{0.0f, 0.0f};  ///< Seconds.
    engine::Vector2 Pitch{1.0f, 1.0f};
    engine::Vector2 StereoPan{0.0f, 0.0f};
    float Cooldown = 0.15f;  ///< Seconds of game time.
    engine::Ref<engine::AudioSource> Source;

    /// The first clip.
    engine::AudioClip* GetAudioClip() const;
    /// Makes it the only clip.
    void SetAudioClip(engine::AudioClip* clip);

    void PlayRandomized() { PlayRandomized(1.0f); }
    void PlayRandomized(float volumeScale) { PlayRandomized(volumeScale, engine::NaN); }
    /// A `pitch` of NaN is drawn from the range.
    void PlayRandomized(float volumeScale, float pitch);
    void ResetCooldown() { _lastPlayTime = -engine::Infinity; }

    static void Describe(engine::TypeBuilder<AudioSourcePlus>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    float _lastPlayTime = 0.0f;
};

}  // namespace library
