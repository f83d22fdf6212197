/*
 * Checks when an AudioSource starts, ends and cuts off sounds, and how loud they are. The tests
 * give orders to one source holding a one-second clip, let time pass with Step or Run, and read
 * from the sounds list what was started. The last test opens a device and loads sound files
 * instead.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_mixer.h"
#include "support/audio_test.h"

namespace engine {
namespace {

class AudioSourceTest : public support::AudioTest {
protected:
    AudioSourceTest() { source.SetClip(&clip); }

    AudioClip& clip = MakeClip(1.0f);
    AudioSource& source = Make<AudioSource>();
};

TEST_F(AudioSourceTest, APlayReplacesTheClipButNotTheOneShots)
{
    source.Play();
    source.PlayOneShot(&clip);
    Step();
    // The new play cuts off the first sound at once but starts its own only after 0.5 seconds: at
    // 0.45 there are still two sounds, at 0.55 three.
    source.PlayDelayed(0.5f);
    Run(0.45f);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_TRUE(sounds[0].WasCutOff);
    EXPECT_FALSE(sounds[1].WasCutOff);
    Run(0.1f);
    EXPECT_EQ(sounds.size(), 3u);
}

TEST_F(AudioSourceTest, SoundsEndInRealTimeAtTheirPitchUnlessTheyLoop)
{
    Time::SetScale(0.0f);
    source.SetLooping(true);
    source.SetPitch(2.0f);
    // At pitch 2 the one-second clip lasts 0.5 seconds, even with the time scale at zero. Looping
    // applies to Play, not to one-shots.
    source.PlayOneShot(&clip);
    Run(0.45f);
    EXPECT_TRUE(source.IsPlaying());
    Run(0.1f);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    Run(3.0f);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, SwitchingOffStopsEverythingAndAFrameOfActivityIsNeverHeard)
{
    source.PlayOneShot(&clip);
    source.PlayDelayed(0.2f);
    Step();
    // Going inactive and back within a frame stops nothing. Staying disabled does: the one-shot is
    // cut off, and neither the delayed play nor the later Play() starts.
    source.GetObject().SetActive(false);
    source.GetObject().SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    source.SetEnabled(false);
    source.Play();
    Run(0.5f);

    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_TRUE(sounds[0].WasCutOff);
}

TEST_F(AudioSourceTest, TheMixerActsOnWhatIsAlreadyPlaying)
{
    auto& mixer = Store<AudioMixer>("mixer.json", R"({"type": "AudioMixer"})");
    source.SetOutputGroup(
        &Store<AudioMixerGroup>(R"({"type": "AudioMixerGroup", "_mixer": "mixer.json", "_volume": -20})"));
    source.SetVolume(0.5f);
    source.PlayOneShot(&clip, 4.0f);
    Step();
    // 0.5 * 4 * 0.1, as -20 dB is a factor of 0.1. At -80 dB the gain below is exactly zero, not
    // merely small.
    EXPECT_FLOAT_EQ(sounds.at(0).Settings.Gain, 0.2f);

    mixer.SetLevel("Master", -80.0f);
    Step();
    EXPECT_EQ(sounds[0].Settings.Gain, 0.0f);
    EXPECT_THROW(mixer.SetLevel("Music", 0.0f), Error);
}

TEST_F(AudioSourceTest, TheShippedSoundsPlayOnADeviceAndABrokenOneIsNamed)
{
    ASSERT_TRUE(AudioOutput::OpenDevice());
    for (const std::string& path : Assets::List("sounds")) {
        AudioClip& sound = Assets::Load<AudioClip>(path);
        EXPECT_TRUE(std::ranges::any_of(sound.Samples(), [](int sample) { return sample > 100; })) << path;
        source.PlayOneShot(&sound);
    }
    Step(2);

    // A 16-bit mono header at 8000 Hz whose data chunk holds one byte: less than a sample.
    std::string header("RIFF\x25\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data", 40);
    const std::pair<const char*, std::string> broken[] = {
        {"cut.wav", "RIFF and no more"},
        {"short.wav", header + std::string("\x01\0\0\0\x7f", 5)},
    };
    for (const auto& [path, bytes] : broken) {
        WriteAsset(path, bytes);
        EXPECT_THAT(support::ErrorOf([&] { Assets::Load<AudioClip>(path); }), testing::HasSubstr(path));
    }
}

}  // namespace
}  // namespace engine
