#pragma once

#include "library/utils/singleton.h"

namespace engine {
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace library {

/// Owns one audio source for each mixer group, for sounds that must outlast the object that makes them.
class Audio final : public Singleton<Audio> {
public:
    static constexpr SingletonOptions Options{.Name = "AUDIO", .IsPrefab = true};

    /// The first source that plays into the group, or null.
    engine::AudioSource* operator[](const engine::AudioMixerGroup* group) const;

    static void Describe(engine::TypeBuilder<Audio>& type);

protected:
    void OnAwake() override;

private:
    std::vector<engine::Ref<engine::AudioMixerGroup>> _audioMixerGroups;
    std::vector<engine::Ref<engine::AudioSource>> _audioSources;
};

}  // namespace library
