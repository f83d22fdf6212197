/*
 * Runs rigid bodies through Bullet, one fixed step at a time. Before a step each DynamicBody
 * compares its colliders and pose with those it last noted, rebuilds its Bullet body if they
 * differ, and loads velocities and mass from the Rigidbody. Obstacles are then made for the solid
 * colliders near the bodies, and stale ones dropped. After the step all poses and velocities are
 * written back, and only then noted, so that the step's own changes do not count as outside ones.
 * Bodies and obstacles take themselves out of the shared world when destroyed, so the world must
 * outlive them.
 */
#include "engine/physics/dynamics.h"

#include "engine/core/time.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {
namespace {

/// Bullet's own margin of 0.04 would visibly round small debris.
constexpr float Margin = 0.01f;
// Bullet takes a mass of zero to mean a body that cannot move, so masses are kept above it.
constexpr float MinMass = 1e-4f;
constexpr int MinSolverPasses = 4;

/// A collider as it was when Bullet's copy of it was made.
struct ProxyVersion {
    explicit ProxyVersion(const Proxy& proxy) : Serial(proxy.Serial), Revision(proxy.Revision), Index(proxy.Index) {}

    // Compares all three fields: a changed collider differs, and so does another one that has come
    // to stand at the same index.
    friend bool operator==(const ProxyVersion&, const ProxyVersion&) = default;

    std::uint64_t Serial;
    std::uint32_t Revision;
    int Index;
};

std::unique_ptr<btCollisionShape> MakeBulletShape(const ConvexShape& shape)
{
    if (shape.Type == ConvexShape::Kind::Capsule) {
        const float radius = std::max(shape.Radius, Margin);
        if (shape.HalfSize.y == 0.0f)
            return std::make_unique<btSphereShape>(radius);
        // Bullet's height is the distance between the centres of the end caps, without the radii:
        // a half size of 0.5 and a radius of 0.3 give a height of 1 and a total length of 1.6.
        return std::make_unique<btCapsuleShape>(radius, shape.HalfSize.y * 2.0f);
    }
    if (shape.Type == ConvexShape::Kind::Box) {
        // A box's margin lies within its half size, so the box keeps its outer size. The lower
        // limit leaves room for the margin in a flat box.
        auto box = std::make_unique<btBoxShape>(ToBullet(glm::max(shape.HalfSize, Margin)));
        box->setMargin(Margin);
        return box;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds until all points are in; they are worked out once below,
    // after the margin that they include is set.
    for (const Vector3& point : shape.Points)
        hull->addPoint(ToBullet(point), false);
    hull->setMargin(Margin);
    hull->recalcLocalAabb();
    return hull;
}

// The x axis is rebuilt as y cross z. With x mirrored to (-1, 0, 0) and y and z as usual, that
// gives (1, 0, 0), a proper rotation such as the quaternion conversion needs.
btTransform PoseOf(const ConvexShape& shape)
{
    // The shapes are symmetric, so mirrored axes can be turned into a rotation.
    const glm::mat3 axes(Cross(shape.Axes[1], shape.Axes[2]), shape.Axes[1], shape.Axes[2]);
    return btTransform(ToBullet(glm::quat_cast(axes)), ToBullet(shape.Center));
}

int GroupOf(int layer)
{
    return static_cast<int>(LayerMask::Of(layer).Bits);
}

int FilterOf(int layer)
{
    return static_cast<int>(Layers::CollisionMask(layer).Bits);
}

/// Bullet's world, with a limit on how fast each body is pushed out of overlaps.
class LimitedWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // Runs once the contacts are found and before they are solved. Overlaps have negative
    // distances, so a contact's depth is cut to the lower of its two bodies' limits: at 1 m/s, a
    // step of 0.02 s and a share of 0.2, no more than 0.1 is shown. Contacts less deep stay as
    // they are.
    void solveConstraints(btContactSolverInfo& info) override
    {
        for (int i = 0; i < m_dispatcher1->getNumManifolds(); ++i) {
            btPersistentManifold& contact = *m_dispatcher1->getManifoldByIndexInternal(i);
            const float speed = std::min(SpeedLimit(*contact.getBody0()), SpeedLimit(*contact.getBody1()));
            // The solver mends this share of a depth in each step, so it is shown no more than it may mend.
            const float maxDepth = speed * info.m_timeStep / info.m_erp2;
            for (int j = 0; j < contact.getNumContacts(); ++j) {
                btManifoldPoint& point = contact.getContactPoint(j);
                point.setDistance(std::max(point.getDistance(), -maxDepth));
            }
        }
        btDiscreteDynamicsWorld::solveConstraints(info);
    }

private:
    // Obstacles set no user pointer, so the limit comes from the body that they touch. Two
    // infinite limits leave the depth alone.
    static float SpeedLimit(const btCollisionObject& object)
    {
        const auto* rigidbody = static_cast<const Rigidbody*>(object.getUserPointer());
        return rigidbody ? rigidbody->MaxDepenetrationVelocity() : Infinity;
    }
};

}  // namespace

class Simulation {
public:
    // The world's own gravity is off, because BeforeStep adds gravity to the velocity of each body
    // that wants it.
    Simulation() { _world.setGravity(btVector3(0.0f, 0.0f, 0.0f)); }

    btDiscreteDynamicsWorld& World() { return _world; }

private:
    static btDefaultCollisionConstructionInfo SmallPools()
    {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    // The world holds pointers to the members above it, so it must be declared last: it is then
    // made last and destroyed first.
    btDefaultCollisionConfiguration _configuration{SmallPools()};
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    LimitedWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
};

/// A solid collider that bodies bounce off, and that they do not move.
class Obstacle {
public:
    Obstacle(const Proxy& proxy, btDiscreteDynamicsWorld& world)
        : _version(proxy), _world(world), _shape(MakeBulletShape(proxy.Shape))
    {
        _object.setCollisionShape(_shape.get());
        _object.setWorldTransform(PoseOf(proxy.Shape));
        // Bullet multiplies the two sides' values, so the body's own decide.
        _object.setFriction(1.0f);
        _object.setRestitution(1.0f);
        // Bullet tests no pair in which both objects sleep, so obstacles cost nothing against each
        // other. Bodies never sleep, and still meet them.
        _object.setActivationState(ISLAND_SLEEPING);
        _world.addCollisionObject(&_object, GroupOf(proxy.Layer), FilterOf(proxy.Layer));
    }

    ~Obstacle() { _world.removeCollisionObject(&_object); }

    const ProxyVersion& Version() const { return _version; }

private:
    ProxyVersion _version;
    btDiscreteDynamicsWorld& _world;
    std::unique_ptr<btCollisionShape> _shape;
    btCollisionObject _object;
};

/// Bullet's side of a Rigidbody. The component and its transform hold the state between steps.
class DynamicBody {
public:
    // Makes nothing in Bullet yet; the first BeforeStep finds no body and builds one.
    DynamicBody(Rigidbody& rigidbody, btDiscreteDynamicsWorld& world) : _rigidbody(rigidbody), _world(world) {}
    ~DynamicBody() { Leave(); }

    const Rigidbody& GetRigidbody() const { return _rigidbody; }
    std::span<const ProxyVersion> Parts() const { return _parts; }
    int Layer() const { return _layer; }

    /// All that the body can reach in the coming step.
    Bounds Reach() const
    {
        // Needs the shape and body that BeforeStep has made. A sphere round the shape holds it
        // however it turns: a radius of 0.5 at 10 m/s over 0.02 s gives 0.5 + 0.2 + 0.1 = 0.8.
        btVector3 center;
        float radius = 0.0f;
        _shape->getBoundingSphere(center, radius);
        const float travel = Length(_rigidbody._velocity) * Time::PhysicsStep;
        return {FromBullet(_body->getWorldTransform()(center)), Vector3(radius + travel + 0.1f)};
    }

    void BeforeStep(const CollisionWorld& colliders)
    {
        FindParts(colliders, _foundParts);
        const Transform& transform = _rigidbody.GetTransform();
        // Anything that another has written since the last step shows in the parts' versions or in the pose.
        if (!_body || _foundParts != _parts || transform.LocalToWorld() != _pose ||
            _layer != _rigidbody.GetObject().Layer())
            Build(colliders);

        const auto constraints = static_cast<int>(_rigidbody._constraints);
        const float moves = constraints & static_cast<int>(RigidbodyConstraints::FreezePosition) ? 0.0f : 1.0f;
        const float turns = constraints & static_cast<int>(RigidbodyConstraints::FreezeRotation) ? 0.0f : 1.0f;
        const Vector3 gravity = _rigidbody._useGravity ? Physics::Gravity : Vectors::Zero;
        // The exchange clears what was gathered since the last step, so an acceleration acts for
        // one step only.
        const Vector3 acceleration = gravity + std::exchange(_rigidbody._acceleration, Vectors::Zero);
        const float mass = std::max(_rigidbody._mass, MinMass);

        // Inertia is proportional to mass, so the one worked out for a mass of 1 is scaled. A new
        // mass thus needs no rebuild.
        _body->setMassProps(mass, _unitInertia * mass);
        _body->updateInertiaTensor();
        // The factors keep contacts from moving or turning a frozen body, and the zeros in the
        // velocities below stop what it had. WriteBack then stores those zeros in the component.
        _body->setLinearFactor(btVector3(moves, moves, moves));
        _body->setAngularFactor(turns);
        _body->setDamping(_rigidbody._linearDamping, _rigidbody._angularDamping);
        // An acceleration of -10 over 0.02 s makes a resting body start the step at -0.2.
        _body->setLinearVelocity(ToBullet((_rigidbody._velocity + acceleration * Time::PhysicsStep) * moves));
        _body->setAngularVelocity(ToBullet(_rigidbody._angularVelocity * turns));
    }

    void WriteBack()
    {
        // Bullet's pose is that of the centre of mass. The object's origin lies at minus
        // _centerOfMass from it in the body's axes, and the pose carries that point into the
        // world.
        const btTransform& pose = _body->getWorldTransform();
        _rigidbody.GetTransform().SetPositionAndRotation(FromBullet(pose(-_centerOfMass)),
                                                         FromBullet(pose.getRotation()));
        _rigidbody._velocity = FromBullet(_body->getLinearVelocity());
        _rigidbody._angularVelocity = FromBullet(_body->getAngularVelocity());
    }

    /// Notes what the step itself has made of the object.
    void AfterStep(const CollisionWorld& colliders)
    {
        // Without this, the pose that WriteBack has set would look like an outside change, and a
        // moving body would be rebuilt in each step.
        _pose = _rigidbody.GetTransform().LocalToWorld();
        for (ProxyVersion& part : _parts)
            part = ProxyVersion(colliders.Proxies()[part.Index]);
    }

private:
    void FindParts(const CollisionWorld& colliders, std::vector<ProxyVersion>& parts)
    {
        _colliders.clear();
        _rigidbody.GetObject().AppendComponentsInChildren(_colliders);
        parts.clear();
        // A collider counts only if the Rigidbody found for it is this one, so it is never part of
        // two bodies.
        for (const Ref<Collider>& collider : _colliders) {
            const Proxy* proxy = colliders.Find(*collider);
            if (proxy && proxy->IsPlaced && !proxy->IsTrigger &&
                collider->GetComponentInParent<Rigidbody>() == &_rigidbody)
                parts.emplace_back(*proxy);
        }
    }

    void Build(const CollisionWorld& colliders)
    {
        // The old body must leave the world before BuildShape replaces the shapes that it points
        // to.
        Leave();
        _parts = _foundParts;
        _layer = _rigidbody.GetObject().Layer();

        const Transform& transform = _rigidbody.GetTransform();
        // The centre of mass is the plain mean of the parts' centres, whatever their sizes: parts
        // at x = 0 and x = 3 put it at 1.5. A body without parts turns about its object's origin.
        Vector3 center = _parts.empty() ? transform.Position() : Vectors::Zero;
        for (const ProxyVersion& part : _parts)
            center += colliders.Proxies()[part.Index].Shape.Center / static_cast<float>(_parts.size());
        const btTransform pose(ToBullet(transform.Rotation()), ToBullet(center));
        _centerOfMass = -pose.invXform(ToBullet(transform.Position()));
        BuildShape(colliders, pose);

        _body = std::make_unique<btRigidBody>(1.0f, nullptr, _shape.get(), _unitInertia);
        _body->setCenterOfMassTransform(pose);
        _body->setUserPointer(&_rigidbody);
        _body->setFriction(_rigidbody._friction);
        _body->setRestitution(_rigidbody._bounciness);
        _body->setActivationState(DISABLE_DEACTIVATION);
        // A filter of zero lets a body without parts move but touch nothing.
        _world.addRigidBody(_body.get(), GroupOf(_layer), _parts.empty() ? 0 : FilterOf(_layer));
    }

    void BuildShape(const CollisionWorld& colliders, const btTransform& pose)
    {
        auto compound = std::make_unique<btCompoundShape>(false);
        // The compound only points to its children, so _partShapes has to keep them alive as long
        // as it is used.
        _partShapes.clear();
        for (const ProxyVersion& part : _parts) {
            const ConvexShape& shape = colliders.Proxies()[part.Index].Shape;
            _partShapes.push_back(MakeBulletShape(shape));
            compound->addChildShape(pose.inverseTimes(PoseOf(shape)), _partShapes.back().get());
        }
        _shape = std::move(compound);
        // An empty compound has no extent to take an inertia from, so a sphere stands in for it.
        if (_parts.empty())
            _shape = std::make_unique<btSphereShape>(0.5f);
        _shape->calculateLocalInertia(1.0f, _unitInertia);
    }

    void Leave()
    {
        if (_body)
            _world.removeRigidBody(_body.get());
        _body.reset();
    }

    Rigidbody& _rigidbody;  // which removes this as it is disabled
    btDiscreteDynamicsWorld& _world;
    std::vector<Ref<Collider>> _colliders;
    std::vector<ProxyVersion> _foundParts;
    std::vector<ProxyVersion> _parts;
    std::vector<std::unique_ptr<btCollisionShape>> _partShapes;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btRigidBody> _body;
    btVector3 _centerOfMass;  // from the object's origin, along its axes
    btVector3 _unitInertia;
    Matrix4 _pose;
    int _layer = 0;
};

Dynamics::Dynamics() : _simulation(std::make_unique<Simulation>()) {}

// Defined here, where Simulation and the other types that the members own are complete.
Dynamics::~Dynamics() = default;

void Dynamics::Add(Rigidbody& rigidbody)
{
    _bodies.push_back(std::make_unique<DynamicBody>(rigidbody, _simulation->World()));
}

void Dynamics::Remove(const Rigidbody& rigidbody)
{
    std::erase_if(_bodies, [&](const auto& body) { return &body->GetRigidbody() == &rigidbody; });
    // Step does nothing without bodies, so obstacles left here would go stale and stay in the
    // world.
    if (_bodies.empty())
        _obstacles.clear();
}

void Dynamics::Step()
{
    if (_bodies.empty())
        return;

    // One solver serves the whole world, so the most demanding body sets the passes for all: sums
    // of 7 and 12 give 12.
    int passes = MinSolverPasses;
    for (const auto& body : _bodies) {
        body->BeforeStep(CollisionWorld::Current());
        passes =
            std::max(passes, body->GetRigidbody().SolverIterations() + body->GetRigidbody().SolverVelocityIterations());
    }
    UpdateObstacles();

    _simulation->World().getSolverInfo().m_numIterations = passes;
    // With no substeps allowed, Bullet advances once by exactly this time, and neither saves up a
    // remainder nor interpolates.
    _simulation->World().stepSimulation(Time::PhysicsStep, 0);

    // All bodies are written before any is noted, because writing one object's transform can also
    // move another body below it.
    for (const auto& body : _bodies)
        body->WriteBack();
    for (const auto& body : _bodies)
        body->AfterStep(CollisionWorld::Current());
}

// The flags, one for each proxy, first mean "near a body" and are narrowed until only the
// colliders that still need an obstacle are left.
void Dynamics::UpdateObstacles()
{
    CollisionWorld& colliders = CollisionWorld::Current();
    const std::vector<Proxy>& proxies = colliders.Proxies();

    _isWanted.assign(proxies.size(), false);
    for (const auto& body : _bodies) {
        const Bounds reach = body->Reach();
        colliders.Visit(reach.Min(), reach.Max(), Layers::CollisionMask(body->Layer()),
                        [this](const Proxy& proxy) { _isWanted[proxy.Index] = !proxy.IsTrigger; });
    }
    // Parts are already in the world as bodies. They are cleared only after all visits, since one
    // body's reach may mark another's parts.
    for (const auto& body : _bodies) {
        for (const ProxyVersion& part : body->Parts())
            _isWanted[part.Index] = false;
    }

    // An obstacle goes when no body is near it or its collider has changed. In the second case the
    // flag stays set, so the last loop makes a new one from the present shape.
    std::erase_if(_obstacles, [&](const auto& obstacle) {
        const ProxyVersion& version = obstacle->Version();
        return !_isWanted[version.Index] || version != ProxyVersion(proxies[version.Index]);
    });
    for (const auto& obstacle : _obstacles)
        _isWanted[obstacle->Version().Index] = false;
    for (const Proxy& proxy : proxies) {
        if (_isWanted[proxy.Index])
            _obstacles.push_back(std::make_unique<Obstacle>(proxy, _simulation->World()));
    }
}

}  // namespace engine
