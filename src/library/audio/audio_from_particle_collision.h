#pragma once

#include "engine/particles/particle_system.h"

namespace library {

class AudioSourcePlus;

/// Plays the sound beside it when its object's particles hit something, louder for faster hits, but only for a short
/// while after it is enabled.
class AudioFromParticleCollision final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<AudioFromParticleCollision>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnParticleCollision(engine::SceneObject& other);
    void SetListening(bool listens);

    float _duration = 2.0f;  // seconds
    float _startTime = 0.0f;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::Ref<AudioSourcePlus> _audioSourcePlus;
    std::vector<engine::ParticleCollisionEvent> _collisionEvents;
};

}  // namespace library
