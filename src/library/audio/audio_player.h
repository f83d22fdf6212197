#pragma once

#include "engine/scene/component.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace library {

/// Plays one clip through Audio's source for a mixer group, so it sounds on when its own object is switched off.
class AudioPlayer final : public engine::Component {
public:
    engine::Ref<engine::AudioClip> AudioClip;
    engine::Ref<engine::AudioMixerGroup> OutputAudioMixerGroup;
    float VolumeScale = 1.0f;

    /// Plays nothing when Audio has no source for the group.
    void PlayOneShot();

    static void Describe(engine::TypeBuilder<AudioPlayer>& type);
};

}  // namespace library
