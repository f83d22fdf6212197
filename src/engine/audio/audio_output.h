#pragma once

#include <memory>

namespace engine {

class AudioClip;

/// How a voice sounds at the moment.
struct VoiceSettings {
    float Gain = 1.0f;
    float Pitch = 1.0f;
    float Pan = 0.0f;
    bool Loops = false;

    friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

/// Where sound goes. This base is the back end that does nothing, with which an engine starts.
///
/// The engine itself decides when a voice starts and ends, so the game runs alike with any back end.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// `voice` is a number that is never used again.
    virtual void Start(int /*voice*/, const AudioClip& /*clip*/, const VoiceSettings& /*settings*/) {}
    virtual void Change(int /*voice*/, const VoiceSettings& /*settings*/) {}
    /// Cuts the voice off. One that has played to its end is not stopped.
    virtual void Stop(int /*voice*/) {}
    virtual void SetPaused(bool /*paused*/) {}

    static AudioOutput& Current();
    static void Use(std::unique_ptr<AudioOutput> output);
    /// Uses the system's sound device. Where there is none, logs that and returns false.
    static bool OpenDevice();
};

}  // namespace engine
