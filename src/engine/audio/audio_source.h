#pragma once

#include "engine/scene/component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

/// Plays one clip at a time, and any number of one-shots over it. Sounds have no place in the world, and run in real
/// time whatever the time scale.
///
/// Volume, pitch, pan and group act on all that the source is playing. Disabling or deactivating it stops everything.
class AudioSource final : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    AudioClip* Clip() const;
    /// Takes effect with the next play.
    void SetClip(AudioClip* clip);
    AudioMixerGroup* OutputGroup() const;
    void SetOutputGroup(AudioMixerGroup* group);
    float Volume() const { return _volume; }
    void SetVolume(float volume) { _volume = Clamp01(volume); }
    /// A factor on the speed of play.
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    /// From -1 (left) to 1 (right).
    float StereoPan() const { return _stereoPan; }
    void SetStereoPan(float pan) { _stereoPan = Clamp(pan, -1.0f, 1.0f); }
    bool IsLooping() const { return _loop; }
    void SetLooping(bool loop) { _loop = loop; }
    bool PlaysOnActivation() const { return _playOnActivation; }
    /// Switching it off also withdraws the play of this frame's activation, which scripts wake too late to prevent.
    void SetPlayOnActivation(bool plays);

    /// Starts the clip from its beginning, in place of an earlier play. The three do nothing without a clip, or while
    /// the source is disabled or inactive.
    void Play() { PlayDelayed(0.0f); }
    void PlayDelayed(float seconds);
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    /// Ends the clip, a delayed play and the one-shots.
    void Stop();
    /// True also while a delayed play waits, and for one-shots.
    bool IsPlaying() const;

    static void Describe(TypeBuilder<AudioSource>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<AudioClip> _clip;
    Ref<AudioMixerGroup> _outputGroup;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _stereoPan = 0.0f;
    bool _loop = false;
    bool _playOnActivation = true;
};

}  // namespace engine
