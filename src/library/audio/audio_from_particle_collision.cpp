/*
 * Turns particle collisions into sound. Enabling notes the time and switches on the particle
 * system's collision messages; each message is then judged by its fastest hit. No timer ends the
 * listening: the first message after the duration switches the messages off and is itself silent.
 */
#include "library/audio/audio_from_particle_collision.h"

#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "library/audio/audio_source_plus.h"

#include <algorithm>

namespace library {

using namespace engine;

namespace {

// Speeds are compared squared, which saves a square root. Hits slower than 1 are silent, and a
// speed of 10 gives a volume scale of 1.
constexpr float MinSqrSpeed = 1.0f;
constexpr float FullVolumeSqrSpeed = 100.0f;

}  // namespace

void AudioFromParticleCollision::Describe(TypeBuilder<AudioFromParticleCollision>& type)
{
    type.Expects<ParticleSystem>();
    type.Expects<AudioSourcePlus>();
    type.Field("_duration", &AudioFromParticleCollision::_duration);
}

void AudioFromParticleCollision::OnCreate()
{
    _particleSystem = RequireComponent<ParticleSystem>();
    _audioSourcePlus = RequireComponent<AudioSourcePlus>();
    _particleSystem->Collided.Add(*this, &AudioFromParticleCollision::OnParticleCollision);
}

void AudioFromParticleCollision::OnEnable()
{
    _startTime = Time::Now();
    SetListening(true);
}

void AudioFromParticleCollision::OnDisable()
{
    SetListening(false);
}

void AudioFromParticleCollision::OnParticleCollision(SceneObject& other)
{
    if (Time::Now() - _startTime > _duration) {
        SetListening(false);
        return;
    }

    _particleSystem->GetCollisionEvents(other, _collisionEvents);
    float maxSqrSpeed = 0.0f;
    for (const ParticleCollisionEvent& hit : _collisionEvents)
        maxSqrSpeed = std::max(maxSqrSpeed, SqrLength(hit.Velocity));
    // A speed of 5 gives 25 / 100 = 0.25. The scale is not capped here, so a speed of 20 asks for
    // 4.
    if (maxSqrSpeed >= MinSqrSpeed)
        _audioSourcePlus->PlayRandomized(maxSqrSpeed / FullVolumeSqrSpeed);
}

void AudioFromParticleCollision::SetListening(bool listens)
{
    if (_particleSystem)
        _particleSystem->Collision().SendsMessages = listens;
}

}  // namespace library
