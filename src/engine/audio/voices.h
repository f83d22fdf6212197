#pragma once

#include "engine/audio/audio_output.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {

class AudioSource;

enum class VoiceKind {
    Clip,
    Activation,  ///< The source's clip, which it plays of its own accord.
    OneShot,
};

/// All that is playing or about to. The output hears of a voice only at the frame's end, so one that is stopped in the
/// frame in which it was started makes no sound.
class Voices {
public:
    void Add(AudioSource& source, AudioClip& clip, VoiceKind kind, float volumeScale = 1.0f, float delay = 0.0f);
    void StopAll(const AudioSource& source);
    /// Leaves the one-shots.
    void StopClip(const AudioSource& source);
    void WithdrawActivation(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;

    /// Once a frame: starts what is due, passes on the sources' settings, and ends what has run out.
    void Update();

private:
    struct Voice {
        int Id;
        Ref<AudioSource> Source;
        Ref<AudioClip> Clip;
        VoiceKind Kind;
        float VolumeScale;
        double StartTime;  // unscaled
        bool HasStarted = false;
        float Position = 0.0f;  // seconds into the clip
        VoiceSettings Settings;
    };

    template <class Predicate>
    void StopIf(Predicate shouldStop);
    static VoiceSettings SettingsOf(const Voice& voice);
    /// False when the voice has ended.
    static bool Advance(Voice& voice);

    std::vector<Voice> _voices;
    int _lastId = 0;
};

}  // namespace engine
