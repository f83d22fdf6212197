/*
 * Replaces the engine's audio output with a recorder, so that a test can check which clips were
 * started, with what settings, and whether they were stopped. Each start appends an entry, and
 * later changes and stops edit the entry found by its voice number.
 */
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "support/engine_test.h"

namespace support {

/// An engine whose sound goes into a list.
class AudioTest : public EngineTest {
protected:
    struct Sound {
        int Voice;
        const engine::AudioClip* Clip;
        engine::VoiceSettings Settings;
        bool WasCutOff = false;
    };

    explicit AudioTest(Registration registration = nullptr) : EngineTest(registration)
    {
        // The recorder keeps a reference to the list, so the engine must stop using it before the
        // fixture's members go; EngineTest::TearDown stops the engine in time.
        engine::AudioOutput::Use(std::make_unique<Recorder>(sounds));
    }

    static engine::AudioClip& MakeClip(float seconds)
    {
        // The length is cut to whole samples: 0.5 seconds gives 4000, all zero.
        return engine::Assets::Create<engine::AudioClip>(
            std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 8000)), 8000);
    }

    std::vector<Sound> sounds;

private:
    class Recorder final : public engine::AudioOutput {
    public:
        explicit Recorder(std::vector<Sound>& sounds) : _sounds(sounds) {}

        void Start(int voice, const engine::AudioClip& clip, const engine::VoiceSettings& settings) override
        {
            _sounds.push_back({voice, &clip, settings});
        }

        void Change(int voice, const engine::VoiceSettings& settings) override { Find(voice).Settings = settings; }
        void Stop(int voice) override { Find(voice).WasCutOff = true; }

    private:
        // The result is dereferenced at once, so a voice must have been started before it is
        // changed or stopped.
        Sound& Find(int voice) { return *std::ranges::find(_sounds, voice, &Sound::Voice); }

        std::vector<Sound>& _sounds;
    };
};

}  // namespace support
