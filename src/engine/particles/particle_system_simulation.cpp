#include "engine/particles/particle_system.h"

#include "engine/core/error.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float MinDuration = 0.01f;  // seconds; keeps a loop from lapping without end
constexpr int PrewarmSteps = 30;
constexpr float SurfaceGap = 0.005f;  // a ray ignores a collider that it starts in
constexpr float RestingSpeed = 0.5f;  // into a surface; anything slower settles instead of bouncing

Matrix4 InverseOrZero(const Matrix4& matrix)
{
    return glm::determinant(matrix) != 0.0f ? glm::inverse(matrix) : Matrix4(0.0f);
}

Vector3 MovePoint(const Matrix4& matrix, Vector3 point)
{
    return Vector3(matrix * Vector4(point, 1.0f));
}

Vector3 MoveVector(const Matrix4& matrix, Vector3 vector)
{
    return Vector3(matrix * Vector4(vector, 0.0f));
}

}  // namespace

/// What all particles share in one step. Vectors are in the particles' space.
struct ParticleSystem::Step {
    float Seconds = 0.0f;
    Matrix4 ToWorld;
    Matrix4 FromWorld;
    Matrix4 FromShape;
    Quaternion Heading;  // of the shape
    float Scale = 1.0f;  // of speeds
    Vector3 Gravity;
    Vector3 Travel;  // of the object since the last step, in the world
};

void ParticleSystem::Update(float seconds)
{
    _hits.clear();
    if (!(seconds > 0.0f) || !IsAlive(ParticleScope::Self))
        return;

    // Not in Play: a pooled effect is often placed after it was activated, and must not emit along that jump.
    if (std::exchange(_isFresh, false)) {
        _lastPosition = GetTransform().Position();
        if (_prewarms && _isLooping)
            Prewarm();
    }
    Simulate(seconds);
}

void ParticleSystem::Prewarm()
{
    _time = 0.0f;
    for (int i = 0; i < PrewarmSteps; ++i)
        Simulate(std::max(_lifetime.Min, _lifetime.Max) / PrewarmSteps);
    _hits.clear();
}

void ParticleSystem::Simulate(float seconds)
{
    const Step step = PrepareStep(seconds);
    _lastPosition = GetTransform().Position();
    _windInSpace = MoveVector(step.FromWorld, _wind * SizeScale());

    for (Particle& particle : _particles)
        Move(particle, step, seconds);
    std::erase_if(_particles, [](const Particle& particle) { return !(particle.Age < particle.Lifetime); });
    if (_isPlaying)
        Emit(step);
}

ParticleSystem::Step ParticleSystem::PrepareStep(float seconds) const
{
    const Transform& transform = GetTransform();
    const bool isInWorld = _space == ParticleSpace::World;

    Step step{.Seconds = seconds, .ToWorld = SpaceToWorld()};
    step.FromWorld = isInWorld ? step.ToWorld : InverseOrZero(step.ToWorld);
    step.FromShape = step.FromWorld * transform.LocalToWorld();
    step.Heading = isInWorld ? transform.Rotation() : NoRotation;
    step.Scale = isInWorld ? SizeScale() : 1.0f;
    step.Gravity = MoveVector(step.FromWorld, Physics::Gravity * (_gravity * SizeScale()));
    step.Travel = transform.Position() - _lastPosition;
    return step;
}

void ParticleSystem::Emit(const Step& step)
{
    const float duration = std::max(_duration, MinDuration);
    float from = _time;
    _time += step.Seconds;
    const float emitting = (_isLooping ? _time : std::min(_time, duration)) - std::max(from, 0.0f);

    EmitBursts(step, from, _time);
    for (; _isLooping && _time >= duration; _time -= duration) {
        from -= duration;
        EmitBursts(step, from, _time - duration);
    }
    _isPlaying = _time < duration;

    if (_isEmissionEnabled && emitting > 0.0f) {
        EmitEvenly(step, _rateOverTime * emitting, _owedByTime);
        EmitEvenly(step, _rateOverDistance * Length(step.Travel), _owedByDistance);
    }
}

/// Those due from `from` up to, but not at, `to`: both are times within the pass.
void ParticleSystem::EmitBursts(const Step& step, float from, float to)
{
    if (!_isEmissionEnabled)
        return;
    for (const ParticleBurst& burst : _bursts) {
        for (int cycle = 0; cycle < burst.Cycles; ++cycle) {
            const float moment = burst.Time + static_cast<float>(cycle) * burst.Interval;
            if (moment >= to || moment > _duration)
                break;
            for (int i = 0; moment >= from && i < burst.Count && ParticleCount() < _maxParticles; ++i)
                Spawn(step, 0.0f);
        }
    }
}

/// Spreads the particles over the step, so that a stream does not clump at a low frame rate or a high speed.
void ParticleSystem::EmitEvenly(const Step& step, float amount, float& owed)
{
    if (!(amount > 0.0f) || !std::isfinite(amount))
        return;
    owed += amount;
    while (owed >= 1.0f && ParticleCount() < _maxParticles) {
        owed -= 1.0f;
        Spawn(step, Clamp01(owed / amount));
    }
    owed -= std::floor(owed);
}

/// `earliness` is the share of the step that has passed since the birth.
void ParticleSystem::Spawn(const Step& step, float earliness)
{
    const ParticleShape::Birth birth = _shape.Draw(_random);
    Particle particle{
        .Position = MovePoint(step.FromShape, birth.Position),
        .Velocity = step.Heading * birth.Direction * (_speed.Draw(_random) * step.Scale),
        .Lifetime = _lifetime.Draw(_random),
        .Size = _size.Draw(_random),
        .Rotation = _rotation.Draw(_random),
        .Spin = _spin.Draw(_random),
        .Phase = _random.Range(0.0f, 2.0f * Pi),
        .Tint = _colors.empty() ? Colors::White : _colors[_random.Range(0, Count(_colors))],
    };
    if (_space == ParticleSpace::World)
        particle.Position -= step.Travel * earliness;
    if (earliness > 0.0f)
        Move(particle, step, step.Seconds * earliness);
    if (particle.Age < particle.Lifetime)
        _particles.push_back(particle);
}

void ParticleSystem::Move(Particle& particle, const Step& step, float seconds)
{
    const Vector3 from = particle.Position;
    const Vector3 velocityBefore = particle.Velocity;
    particle.Age += seconds;
    particle.Rotation += particle.Spin * seconds;
    // The implicit form stays stable, and keeps the terminal speed, at any step length.
    particle.Velocity = (particle.Velocity + step.Gravity * seconds) / (1.0f + _drag * seconds);

    Vector3 velocity = (velocityBefore + particle.Velocity) * 0.5f + _windInSpace;
    if (_sway != 0.0f) {
        const float angle = 2.0f * Pi * _swayFrequency * particle.Age;
        const Vector3 wander{std::sin(angle + particle.Phase), 0.0f, std::sin(0.7f * angle + 3.0f * particle.Phase)};
        velocity += wander * (_sway * step.Scale);
    }
    particle.Position += velocity * seconds;

    if (_collision.Layers != LayerMask())
        Collide(particle, step, from);
}

void ParticleSystem::Collide(Particle& particle, const Step& step, Vector3 from)
{
    const Vector3 start = MovePoint(step.ToWorld, from);
    const Vector3 motion = MovePoint(step.ToWorld, particle.Position) - start;
    const auto hit = Physics::Raycast(start, motion, Length(motion), _collision.Layers, Triggers::Ignore);
    if (!hit)
        return;

    const Vector3 velocity = MoveVector(step.ToWorld, particle.Velocity);
    const float approach = -Dot(velocity, hit->Normal);
    const bool bounces = approach > RestingSpeed;
    const Vector3 along = (velocity + hit->Normal * approach) * (1.0f - _collision.Friction);
    const Vector3 away = hit->Normal * (bounces ? approach * _collision.Bounce : 0.0f);
    particle.Position = MovePoint(step.FromWorld, hit->Point + hit->Normal * SurfaceGap);
    particle.Velocity = MoveVector(step.FromWorld, along + away);
    particle.Spin *= 1.0f - _collision.Friction;

    if (bounces && _collision.SendsMessages)
        _hits.push_back({hit->Collider->GetObject(), hit->Point, hit->Normal, velocity});
}

}  // namespace engine
