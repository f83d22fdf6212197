/*
 * Plays voices through OpenAL on a fixed set of channels, or does nothing while the silent base is
 * in use. Start gives a voice a free channel, and Change and Stop find it again by the voice's
 * number. Samples are uploaded once for each clip and shared by its voices. OpenDevice falls back
 * to silence when no device or context can be had.
 */
#include "engine/audio/audio_output.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/math/scalar.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace engine {
namespace {

/// Sounds beyond this many at once stay unheard, and would be lost in the din anyway.
constexpr int ChannelCount = 64;
constexpr float MaxGain = 4.0f;
/// OpenAL's left and right speakers stand this far from the front.
constexpr float SpeakerAngle = 30.0f * DegreesToRadians;

class OpenAlOutput final : public AudioOutput {
public:
    /// Takes over the device and its current context.
    OpenAlOutput(ALCdevice& device, ALCcontext& context) : _device(device), _context(context)
    {
        // Positions serve only to pan, so distance must not affect loudness.
        alDistanceModel(AL_NONE);
        for (Channel& channel : _channels) {
            alGenSources(1, &channel.Source);
            // OpenAL caps a source's gain at 1 unless told otherwise, which would flatten any
            // boost above the recorded level.
            alSourcef(channel.Source, AL_MAX_GAIN, MaxGain);
        }
    }

    ~OpenAlOutput() override
    {
        for (const Channel& channel : _channels)
            alDeleteSources(1, &channel.Source);
        // Buffers go after the sources, since OpenAL refuses to delete a buffer that is still
        // attached to one.
        for (const auto& [clip, buffer] : _buffers)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(&_context);
        alcCloseDevice(&_device);
    }

    void Start(int voice, const AudioClip& clip, const VoiceSettings& settings) override
    {
        const auto channel = std::ranges::find_if(_channels, IsFree);
        if (channel == _channels.end())
            return;
        // Must be set before the call to Change, which looks the channel up by this number. It
        // also takes the channel from the voice that had it before, whose later calls then find
        // nothing.
        channel->Voice = voice;
        alSourcei(channel->Source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
        Change(voice, settings);
        alSourcePlay(channel->Source);
    }

    void Change(int voice, const VoiceSettings& settings) override
    {
        const auto channel = std::ranges::find(_channels, voice, &Channel::Voice);
        if (channel == _channels.end())
            return;
        const float angle = settings.Pan * SpeakerAngle;
        alSourcef(channel->Source, AL_GAIN, settings.Gain);
        alSourcef(channel->Source, AL_PITCH, settings.Pitch);
        // Places the source on a unit circle around the listener, who faces -z. A pan of 1 gives
        // 30 degrees, so x is 0.5 and z about -0.87, right at the right speaker; a pan of 0 is
        // straight ahead.
        alSource3f(channel->Source, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
        alSourcei(channel->Source, AL_LOOPING, settings.Loops);
    }

    void Stop(int voice) override
    {
        if (const auto channel = std::ranges::find(_channels, voice, &Channel::Voice); channel != _channels.end())
            alSourceStop(channel->Source);
    }

    void SetPaused(bool paused) override
    {
        if (paused)
            alcDevicePauseSOFT(&_device);
        else
            alcDeviceResumeSOFT(&_device);
    }

private:
    struct Channel {
        ALuint Source = 0;
        int Voice = 0;
    };

    static bool IsFree(const Channel& channel)
    {
        ALint state = AL_STOPPED;
        alGetSourcei(channel.Source, AL_SOURCE_STATE, &state);
        // A source that has not yet played is in its initial state, not stopped, and is free as
        // well.
        return state != AL_PLAYING;
    }

    ALuint BufferOf(const AudioClip& clip)
    {
        // A clip seen for the first time gets a zero entry, which is no OpenAL buffer's name and
        // so marks it as not uploaded.
        ALuint& buffer = _buffers[clip.InstanceId()];
        if (buffer == 0) {
            alGenBuffers(1, &buffer);
            alBufferData(buffer, AL_FORMAT_MONO16, clip.Samples().data(),
                         static_cast<ALsizei>(clip.Samples().size_bytes()), clip.SampleRate());
        }
        return buffer;
    }

    ALCdevice& _device;
    ALCcontext& _context;
    std::array<Channel, ChannelCount> _channels;
    std::unordered_map<int, ALuint> _buffers;  // by the clip's instance id
};

struct State {
    std::unique_ptr<AudioOutput> Output = std::make_unique<AudioOutput>();
};

}  // namespace

AudioOutput& AudioOutput::Current()
{
    return *PerEngine<State>().Output;
}

void AudioOutput::Use(std::unique_ptr<AudioOutput> output)
{
    PerEngine<State>().Output = std::move(output);
}

bool AudioOutput::OpenDevice()
{
    // Closes an earlier device first. Its destructor clears the current context, which would undo
    // the one made current below if it ran later.
    Use(std::make_unique<AudioOutput>());

    // Plain stereo: the filters for headphones would colour sounds that have no place in the world.
    constexpr std::array<ALCint, 5> Attributes{ALC_HRTF_SOFT, ALC_FALSE, ALC_MONO_SOURCES, ChannelCount, 0};
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, Attributes.data()) : nullptr;
    if (!context) {
        if (device)
            alcCloseDevice(device);
        Log::Warning("There is no sound device; the game plays on in silence");
        return false;
    }

    alcMakeContextCurrent(context);
    Use(std::make_unique<OpenAlOutput>(*device, *context));
    return true;
}

}  // namespace engine
