#pragma once

#include "engine/math/curve.h"
#include "engine/math/random.h"
#include "engine/particles/particle_shape.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

/// What each particle draws its own value from. In data: a number, or [min, max].
struct ParticleRange {
    float Min = 0.0f;
    float Max = 0.0f;

    float Draw(RandomGenerator& random) const { return Min == Max ? Min : random.Range(Min, Max); }
    void Read(const DataNode& node, DataReader& reader);
};

struct ParticleBurst {
    float Time = 0.0f;  ///< Seconds into each pass.
    int Count = 0;
    int Cycles = 1;
    float Interval = 0.0f;  ///< Seconds between cycles.

    static void Describe(TypeBuilder<ParticleBurst>& type);
};

/// How particles meet colliders. Each one casts a ray in every frame, so keep it for small systems.
struct ParticleCollision {
    LayerMask Layers;       ///< None by default, which switches collisions off.
    float Bounce = 0.4f;    ///< The share of the speed into the surface that comes back.
    float Friction = 0.3f;  ///< The share of the speed along the surface that is lost.
    bool SendsMessages = false;

    static void Describe(TypeBuilder<ParticleCollision>& type);
};

/// One particle's hit, in the world.
struct ParticleCollisionEvent {
    Ref<SceneObject> Other;
    Vector3 Point;
    Vector3 Normal;
    Vector3 Velocity;  ///< Before the bounce.
};

struct Particle {
    Vector3 Position;
    Vector3 Velocity;
    float Age = 0.0f;
    float Lifetime = 0.0f;
    float Size = 0.0f;
    float Rotation = 0.0f;  ///< Degrees, clockwise.
    float Spin = 0.0f;
    float Phase = 0.0f;  ///< Radians; keeps particles from swaying and tumbling in step.
    Color Tint;
};

/// Local particles move with their object; world particles stay behind.
enum class ParticleSpace { Local, World };
ENUM_NAMES(ParticleSpace, Local, World)

/// What the object's scale resizes: the whole effect, or only the shape that particles are born in.
enum class ParticleScaling { Everything, Shape };
ENUM_NAMES(ParticleScaling, Everything, Shape)

/// Whether a call also reaches the systems on the active objects below.
enum class ParticleScope { Self, WithChildren };

/// Emits and moves particles, seen or not; a ParticleRenderer beside it draws them. See docs/engine/particles.md.
///
/// It draws from a generator of its own, so effects never disturb the game's random sequence.
class ParticleSystem final : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    /// Once in a frame for each object that was hit, while the collision settings send messages.
    Event<SceneObject&> Collided;

    /// Starts a pass and keeps the particles that there are. Does nothing while playing, or on an inactive object.
    void Play(ParticleScope scope = ParticleScope::WithChildren);
    /// Ends the emission; the particles live on.
    void Stop(ParticleScope scope = ParticleScope::WithChildren);
    void Clear(ParticleScope scope = ParticleScope::WithChildren);
    void StopAndClear(ParticleScope scope = ParticleScope::WithChildren);

    /// Between Play and the end of its last pass, whether or not the emission is switched on.
    bool IsPlaying() const { return _isPlaying; }
    /// Is playing, or still has particles.
    bool IsAlive(ParticleScope scope = ParticleScope::WithChildren) const;

    /// Seconds of one pass.
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool IsLooping() const { return _isLooping; }
    /// Switched off, the current pass is the last.
    void SetLooping(bool looping) { _isLooping = looping; }
    bool IsEmissionEnabled() const { return _isEmissionEnabled; }
    void SetEmissionEnabled(bool enabled) { _isEmissionEnabled = enabled; }
    /// Particles a second.
    float RateOverTime() const { return _rateOverTime; }
    void SetRateOverTime(float rate) { _rateOverTime = rate; }
    /// Particles for each unit that the object travels.
    float RateOverDistance() const { return _rateOverDistance; }
    void SetRateOverDistance(float rate) { _rateOverDistance = rate; }
    void SetBursts(std::span<const ParticleBurst> bursts) { _bursts.assign(bursts.begin(), bursts.end()); }
    /// In degrees.
    ParticleRange StartRotation() const { return _rotation; }
    void SetStartRotation(float degrees) { _rotation = {degrees, degrees}; }
    void SetReportsStop(bool reports) { _reportsStop = reports; }

    ParticleCollision& Collision() { return _collision; }
    /// Replaces `events` with this frame's hits on `other`, and returns their number.
    int GetCollisionEvents(const SceneObject& other, std::vector<ParticleCollisionEvent>& events) const;

    /// Oldest first, in the space that SpaceToWorld leads out of.
    std::span<const Particle> Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    Matrix4 SpaceToWorld() const;
    /// What the object's scale makes of the particles' sizes.
    float SizeScale() const;
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;
    /// With the wind.
    Vector3 VelocityOf(const Particle& particle) const { return particle.Velocity + _windInSpace; }

    static void Describe(TypeBuilder<ParticleSystem>& type);
    /// Steps every running system, and then sends their notices. The frame loop calls it.
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Step;

    template <class Action>
    void ForScope(ParticleScope scope, Action action);
    std::size_t ExpectedPeak() const;
    void Update(float seconds);
    void Prewarm();
    void Simulate(float seconds);
    Step PrepareStep(float seconds) const;
    void Emit(const Step& step);
    void EmitBursts(const Step& step, float from, float to);
    void EmitEvenly(const Step& step, float amount, float& owed);
    void Spawn(const Step& step, float earliness);
    void Move(Particle& particle, const Step& step, float seconds);
    void Collide(Particle& particle, const Step& step, Vector3 from);
    void SendNotices();
    void PlayAll() { Play(); }
    void StopAll() { Stop(); }

    float _duration = 1.0f;
    float _delay = 0.0f;  // seconds before the first pass
    bool _isLooping = false;
    bool _playsOnActivation = true;
    bool _prewarms = false;     // starts as if it had been running for one lifetime
    bool _reportsStop = false;  // sends OnParticlesStopped
    bool _usesUnscaledTime = false;
    ParticleSpace _space = ParticleSpace::Local;
    ParticleScaling _scaling = ParticleScaling::Everything;
    int _maxParticles = 500;

    bool _isEmissionEnabled = true;
    float _rateOverTime = 0.0f;
    float _rateOverDistance = 0.0f;
    std::vector<ParticleBurst> _bursts;
    ParticleShape _shape;

    ParticleRange _lifetime{1.0f, 1.0f};
    ParticleRange _speed;
    ParticleRange _size{1.0f, 1.0f};
    ParticleRange _rotation;
    ParticleRange _spin;         // degrees a second
    std::vector<Color> _colors;  // each particle takes one; white without any
    Gradient _colorOverLife;
    Curve _sizeOverLife;

    float _gravity = 0.0f;          // a multiple of the world's; below 0 particles rise
    float _drag = 0.0f;             // speed falls to 1/e in 1 / drag seconds
    Vector3 _wind = Vectors::Zero;  // a steady world velocity on top of the particle's own
    float _sway = 0.0f;             // peak speed of a level wandering
    float _swayFrequency = 0.5f;    // per second
    ParticleCollision _collision;

    std::vector<Particle> _particles;
    std::vector<ParticleCollisionEvent> _hits;
    RandomGenerator _random;
    Vector3 _lastPosition = Vectors::Zero;
    Vector3 _windInSpace = Vectors::Zero;
    float _time = 0.0f;  // into the current pass; below 0 during the delay
    float _owedByTime = 0.0f;
    float _owedByDistance = 0.0f;
    bool _isPlaying = false;
    bool _isFresh = false;  // played, and not yet updated
    bool _owesStopNotice = false;
    bool _isListed = false;
};

}  // namespace engine
