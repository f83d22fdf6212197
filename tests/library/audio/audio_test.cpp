/*
 * Plays clips through the audio helpers and inspects the recorded sounds, whose gain and pitch
 * show which settings were applied. At least one step passes before the list is read. Counting the
 * entries shows which plays were dropped, so a test often makes one call that must stay silent and
 * one that must be heard.
 */
#include "library/audio/audio.h"

#include "engine/audio/audio_mixer.h"
#include "library/audio/audio_player.h"
#include "library/audio/audio_source_plus.h"
#include "library/register.h"
#include "support/audio_test.h"

namespace library {
namespace {

using namespace engine;

class AudioHelpersTest : public support::AudioTest {
protected:
    AudioHelpersTest() : AudioTest(RegisterLibrary) {}

    AudioClip& clip = MakeClip(1.0f);
};

TEST_F(AudioHelpersTest, APlayerSoundsThroughItsGroupsSourceAndOutlastsItsObject)
{
    auto& player = Make<AudioPlayer>();
    player.AudioClip = clip;
    player.VolumeScale = 0.5f;
    // No mixer group is set yet, so this play yields no sound; the one counted below comes from
    // the second call.
    player.PlayOneShot();
    player.OutputAudioMixerGroup = Assets::Load<AudioMixerGroup>("audio/interface.json");
    player.PlayOneShot();
    // The source is kept by Audio for the group and does not sit on the player's object, so
    // switching that object off does not cut the sound.
    player.GetObject().SetActive(false);
    Step();

    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_FLOAT_EQ(sounds[0].Settings.Gain, 0.5f * player.OutputAudioMixerGroup->Gain());
    EXPECT_TRUE(Audio::Instance()[player.OutputAudioMixerGroup.Get()]->IsPlaying());
}

TEST_F(AudioHelpersTest, TheCooldownDropsPlaysUntilItPassesOrTheComponentIsEnabledAgain)
{
    auto& plus =
        Build<AudioSourcePlus>(R"({"components": {"AudioSourcePlus": {"PlayOneShot": true, "Pitch": [0.5, 0.6]}}})");
    // Without a clip nothing plays and no cooldown begins, otherwise the call after SetAudioClip
    // would be dropped.
    plus.PlayRandomized();
    plus.SetAudioClip(&clip);
    // The pitch of 2 given here takes the place of the range from 0.5 to 0.6 in the data.
    plus.PlayRandomized(0.5f, 2.0f);
    Run(0.1f);
    plus.PlayRandomized();
    Run(0.1f);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].Settings, (VoiceSettings{.Gain = 0.5f, .Pitch = 2.0f}));

    // 0.1 s after the first sound the cooldown was still running; now, at 0.2 s, it is over and
    // this call is heard.
    plus.PlayRandomized();
    plus.PlayOnEnable = true;
    // The play just made began a new cooldown. Disabling and enabling clears it, so PlayOnEnable
    // adds the third sound at once, with a pitch from the range again.
    plus.SetEnabled(false);
    plus.SetEnabled(true);
    Step();
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_NEAR(sounds[2].Settings.Pitch, 0.55f, 0.051f);
}

TEST_F(AudioHelpersTest, TakesOverItsSourceAndDelaysWithoutTheVolumeScale)
{
    auto& original = Store<AudioSourcePlus>(R"({"components": {"AudioSourcePlus": {"Delay": [0.5, 0.5]}}})");
    original.SetAudioClip(&clip);
    original.RequireComponent<AudioSource>().SetClip(&clip);
    AudioSourcePlus& plus = Instantiate(original);
    Step();
    // The two checks lie at 0.45 s and 0.55 s, on either side of the delay of 0.5 s. The scale of
    // 0.1 is not applied to a delayed play, hence the gain of 1.
    plus.PlayRandomized(0.1f);
    Run(0.45f);
    EXPECT_TRUE(sounds.empty());
    Run(0.1f);
    EXPECT_EQ(sounds.at(0).Settings.Gain, 1.0f);
}

TEST_F(AudioHelpersTest, ParticleHitsSoundByTheirSpeedWithinTheWindow)
{
    // The wall is 1 thick around z = 1, so its near face is at 0.5 and a particle at speed 5 needs
    // about 0.1 s to reach it.
    Build(R"({"position": [0, 0, 1], "components": {"BoxCollider": {"_size": [50, 50, 1]}}})");
    auto& plus = Build<AudioSourcePlus>(R"({"components": {
        "ParticleSystem": {"_isLooping": true, "_rateOverTime": 20, "_speed": 5,
            "_shape": {"Kind": "Box", "Size": [0, 0, 0], "Rotation": [90, 0, 0]}, "_collision": {"Layers": "Everything"}},
        "AudioSourcePlus": {"PlayOneShot": true},
        "AudioFromParticleCollision": {"_duration": 1}}})");
    plus.SetAudioClip(&clip);

    Run(1.1f);
    ASSERT_FALSE(sounds.empty());
    EXPECT_NEAR(sounds[0].Settings.Gain, 0.25f, 0.01f);
    // The window of 1 s has closed by now. The looping system goes on emitting at the wall, but no
    // further hit may sound.
    const std::size_t heard = sounds.size();
    Run(1.0f);
    EXPECT_EQ(sounds.size(), heard);
}

}  // namespace
}  // namespace library
