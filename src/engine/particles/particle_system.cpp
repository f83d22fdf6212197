/*
 * Starts, stops, lists and steps particle systems, and answers what their renderer and game code
 * ask. Enabling a system puts it on a list kept for each engine; UpdateAll prunes that list,
 * updates what is left and only then sends notices of hits and stops. Play merely resets the clock
 * and sets flags, so the first particles come with the next update. The same flags later tell
 * SendNotices when a played system has run out and still owes its stop notice.
 */
#include "engine/particles/particle_system.h"

#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"

#include <algorithm>

namespace engine {
namespace {

// NextSeed is shared by the systems of one engine, so the same Play calls in the same order give
// the same effects again.
struct RunningSystems {
    std::vector<Ref<ParticleSystem>> InOrderOfWaking;
    std::int64_t NextSeed = 0;
};

/// Visits the systems on the active objects below `transform` until `visit` returns true, and says whether it did.
template <class Visit>
bool AnySystemBelow(const Transform& transform, const Visit& visit)
{
    return std::ranges::any_of(transform.Children(), [&](const Transform* child) {
        // An inactive object ends the walk down its branch, so nothing below it is visited either.
        if (!child->GetObject().IsActiveSelf())
            return false;
        ParticleSystem* system = child->GetObject().GetComponent<ParticleSystem>();
        return (system && visit(*system)) || AnySystemBelow(*child, visit);
    });
}

}  // namespace

void ParticleRange::Read(const DataNode& node, DataReader&)
{
    if (node.IsList() && node.Items().size() != 2)
        node.FailExpecting("a number or [min, max]");
    // A single number fills both ends, and Draw then returns it without taking a value from the
    // generator.
    Min = (node.IsList() ? node.Items()[0] : node).AsFloat();
    Max = (node.IsList() ? node.Items()[1] : node).AsFloat();
}

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& type)
{
    type.Field("Time", &ParticleBurst::Time);
    type.Field("Count", &ParticleBurst::Count).Required();
    type.Field("Cycles", &ParticleBurst::Cycles);
    type.Field("Interval", &ParticleBurst::Interval);
}

void ParticleCollision::Describe(TypeBuilder<ParticleCollision>& type)
{
    type.Field("Layers", &ParticleCollision::Layers);
    type.Field("Bounce", &ParticleCollision::Bounce);
    type.Field("Friction", &ParticleCollision::Friction);
    type.Field("SendsMessages", &ParticleCollision::SendsMessages);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type)
{
    type.Field("_duration", &ParticleSystem::_duration);
    type.Field("_delay", &ParticleSystem::_delay);
    type.Field("_isLooping", &ParticleSystem::_isLooping);
    type.Field("_playsOnActivation", &ParticleSystem::_playsOnActivation);
    type.Field("_prewarms", &ParticleSystem::_prewarms);
    type.Field("_reportsStop", &ParticleSystem::_reportsStop);
    type.Field("_usesUnscaledTime", &ParticleSystem::_usesUnscaledTime);
    type.Field("_space", &ParticleSystem::_space);
    type.Field("_scaling", &ParticleSystem::_scaling);
    type.Field("_maxParticles", &ParticleSystem::_maxParticles);
    type.Field("_isEmissionEnabled", &ParticleSystem::_isEmissionEnabled);
    type.Field("_rateOverTime", &ParticleSystem::_rateOverTime);
    type.Field("_rateOverDistance", &ParticleSystem::_rateOverDistance);
    type.Field("_bursts", &ParticleSystem::_bursts);
    type.Field("_shape", &ParticleSystem::_shape);
    type.Field("_lifetime", &ParticleSystem::_lifetime);
    type.Field("_speed", &ParticleSystem::_speed);
    type.Field("_size", &ParticleSystem::_size);
    type.Field("_rotation", &ParticleSystem::_rotation);
    type.Field("_spin", &ParticleSystem::_spin);
    type.Field("_colors", &ParticleSystem::_colors);
    type.Field("_colorOverLife", &ParticleSystem::_colorOverLife);
    type.Field("_sizeOverLife", &ParticleSystem::_sizeOverLife);
    type.Field("_gravity", &ParticleSystem::_gravity);
    type.Field("_drag", &ParticleSystem::_drag);
    type.Field("_wind", &ParticleSystem::_wind);
    type.Field("_sway", &ParticleSystem::_sway);
    type.Field("_swayFrequency", &ParticleSystem::_swayFrequency);
    type.Field("_collision", &ParticleSystem::_collision);
    // Bound through wrappers without parameters, because a pointer to a member function does not
    // carry default arguments. Both reach the children too.
    type.Method("Play", &ParticleSystem::PlayAll);
    type.Method("Stop", &ParticleSystem::StopAll);
}

template <class Action>
void ParticleSystem::ForScope(ParticleScope scope, Action action)
{
    // The visitor below returns false each time, so that the walk does not end at the first system
    // it finds.
    action(*this);
    if (scope == ParticleScope::WithChildren) {
        AnySystemBelow(GetTransform(), [&](ParticleSystem& system) {
            action(system);
            return false;
        });
    }
}

void ParticleSystem::Play(ParticleScope scope)
{
    ForScope(scope, [](ParticleSystem& system) {
        // Checked for each system on its own: a child that is already playing runs on undisturbed
        // while its stopped parent starts.
        if (system._isPlaying || !system.IsActiveAndEnabled())
            return;
        system._random = RandomGenerator(PerEngine<RunningSystems>().NextSeed++);
        // Below zero the clock counts off the delay. With a delay of 0.5 it starts at -0.5, and
        // Emit counts only the time past 0.
        system._time = -system._delay;
        // Fractions of a particle left from an earlier run would otherwise bring the first one too
        // early.
        system._owedByTime = system._owedByDistance = 0.0f;
        system._isPlaying = system._isFresh = system._owesStopNotice = true;
    });
}

void ParticleSystem::Stop(ParticleScope scope)
{
    // The stop notice stays owed, and SendNotices settles it once the last particles have died.
    ForScope(scope, [](ParticleSystem& system) { system._isPlaying = system._isFresh = false; });
}

void ParticleSystem::Clear(ParticleScope scope)
{
    ForScope(scope, [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::StopAndClear(ParticleScope scope)
{
    Stop(scope);
    Clear(scope);
}

bool ParticleSystem::IsAlive(ParticleScope scope) const
{
    const auto isAlive = [](const ParticleSystem& system) { return system._isPlaying || !system._particles.empty(); };
    return isAlive(*this) || (scope == ParticleScope::WithChildren && AnySystemBelow(GetTransform(), isAlive));
}

int ParticleSystem::GetCollisionEvents(const SceneObject& other, std::vector<ParticleCollisionEvent>& events) const
{
    events.clear();
    std::ranges::copy_if(_hits, std::back_inserter(events),
                         [&](const ParticleCollisionEvent& hit) { return hit.Other == &other; });
    return Count(events);
}

Matrix4 ParticleSystem::SpaceToWorld() const
{
    if (_space == ParticleSpace::World)
        return Matrix4(1.0f);
    const Transform& transform = GetTransform();
    // Leaves the scale out, so that it resizes only the places of birth, which PrepareStep takes
    // through the full LocalToWorld.
    if (_scaling == ParticleScaling::Shape)
        return ComposeMatrix(transform.Position(), transform.Rotation(), Vectors::One);
    return transform.LocalToWorld();
}

float ParticleSystem::SizeScale() const
{
    if (_scaling == ParticleScaling::Shape)
        return 1.0f;
    const Matrix4& matrix = GetTransform().LocalToWorld();
    // The first three columns are the object's axes, and their lengths its scale. Sizes need one
    // number, so an uneven scale is averaged: 1, 2 and 3 give 2.
    return (Length(Vector3(matrix[0])) + Length(Vector3(matrix[1])) + Length(Vector3(matrix[2]))) / 3.0f;
}

Color ParticleSystem::ColorOf(const Particle& particle) const
{
    // Stored particles have an Age below their Lifetime, as Spawn and Simulate keep no others, so
    // the share stays under 1 and the divisor above 0.
    return particle.Tint * _colorOverLife.Evaluate(particle.Age / particle.Lifetime);
}

float ParticleSystem::SizeOf(const Particle& particle) const
{
    return particle.Size * (_sizeOverLife.IsEmpty() ? 1.0f : _sizeOverLife.Evaluate(particle.Age / particle.Lifetime));
}

/// About as many particles as the emission keeps alive at once. Emission over distance is reckoned at a run.
std::size_t ParticleSystem::ExpectedPeak() const
{
    constexpr float RunSpeed = 5.0f;  // metres a second
    // A rate of 10 a second, 2 a metre and a longest life of 3 seconds give (10 + 2 * 5) * 3 = 60.
    // Bursts add one cycle each. This only sizes the reserve, so a low guess costs a later
    // allocation and loses no particles.
    double count = (static_cast<double>(_rateOverTime) + _rateOverDistance * RunSpeed) * _lifetime.Max;
    for (const ParticleBurst& burst : _bursts)
        count += burst.Count;
    // The floor of 0 keeps a negative count from turning into a huge unsigned size.
    return static_cast<std::size_t>(std::max(0, std::min(CeilToInt(count), _maxParticles)));
}

void ParticleSystem::OnEnable()
{
    // Room is made as the system wakes, a spawn or a pool's, and not while it runs.
    _particles.reserve(ExpectedPeak());
    // A system that was disabled and enabled again between two updates is still on the list; a
    // second entry would step it twice a frame.
    if (!std::exchange(_isListed, true))
        PerEngine<RunningSystems>().InOrderOfWaking.push_back(this);
    if (_playsOnActivation)
        Play(ParticleScope::Self);
}

void ParticleSystem::OnDisable()
{
    // The list is left alone here, since a notice may disable a system while UpdateAll is walking
    // it. The next UpdateAll drops the entry.
    StopAndClear(ParticleScope::Self);
    _hits.clear();
    _owesStopNotice = false;
}

void ParticleSystem::UpdateAll()
{
    std::vector<Ref<ParticleSystem>>& systems = PerEngine<RunningSystems>().InOrderOfWaking;
    std::erase_if(systems, [](Ref<ParticleSystem> system) {
        // Clearing the flag along with the entry lets OnEnable list the system again.
        if (system)
            system->_isListed = system->IsActiveAndEnabled();
        return !system || !system->_isListed;
    });
    for (const Ref<ParticleSystem>& system : systems)
        system->Update(system->_usesUnscaledTime ? Time::UnscaledDelta() : Time::Delta());

    // Only now, so that a parent sees its children as they are at the end of this frame. Notices may wake systems.
    for (std::size_t i = 0, count = systems.size(); i < count; ++i) {
        // Looked up by index each time, because a system that wakes appends to the list and may
        // move its storage. The count was taken before, so newcomers wait for the next frame.
        if (ParticleSystem* system = systems[i].Get())
            system->SendNotices();
    }
}

void ParticleSystem::SendNotices()
{
    // A handler may disable this system, which empties _hits, so the size is read anew each time
    // and the object is copied out before the call.
    for (std::size_t i = 0; i < _hits.size() && _collision.SendsMessages; ++i) {
        const Ref<SceneObject> other = _hits[i].Other;
        // True only for the earliest hit on an object: hits on A, B and A raise two events.
        const bool isFirstOnOther = &*std::ranges::find(_hits, other, &ParticleCollisionEvent::Other) == &_hits[i];
        if (other && isFirstOnOther)
            Log::Guarded([&] { Collided.Raise(*other); });
    }

    // A system that reports its stop waits for the systems below it as well; others settle the
    // debt silently when they alone are done.
    if (!_owesStopNotice || IsAlive(_reportsStop ? ParticleScope::WithChildren : ParticleScope::Self))
        return;
    // Settled before the call, so that a handler that plays the system again leaves a new notice
    // owed.
    _owesStopNotice = false;
    if (_reportsStop)
        GetObject().Notify([](Component& component) { component.OnParticlesStopped(); });
}

}  // namespace engine
