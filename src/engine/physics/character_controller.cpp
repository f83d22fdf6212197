#include "engine/physics/character_controller.h"

#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collision_world.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int MaxSlides = 4;
constexpr int MaxHits = 8;
/// Overlaps and ledges below this are rounding errors.
constexpr float Slop = 1e-3f;

/// What a move reads of a collider near it, side by side, so that a crowd is gone through in few cache lines.
struct Neighbour {
    const Proxy* Other;
    Vector3 Center;
    float HalfHeight;  ///< Of the core: a character's stands upright.
    float Radius;
    float Top;
    bool IsCharacter;
};

struct Neighbours {
    std::vector<Neighbour> List;
};

Vector3 Level(Vector3 v)
{
    return {v.x, 0.0f, v.z};
}

/// One move of a controller: out of overlaps, sideways, then up or down. The capsule includes the skin.
class Movement {
public:
    Movement(const CharacterController& controller, const Proxy& proxy, CollisionWorld& world)
        : _controller(controller), _proxy(proxy), _world(world), _neighbours(PerEngine<Neighbours>().List),
          _capsule(proxy.Shape), _minFloorNormalY(std::cos(controller.SlopeLimit() * DegreesToRadians))
    {
        _capsule.Radius += std::abs(controller.SkinWidth());
    }

    void Run(Vector3 motion)
    {
        _length = Length(motion);
        FindNeighbours();
        const Vector3 shove = _controller.UsesOverlapRecovery() ? LeaveOverlaps() : Vectors::Zero;
        const float lift = MoveSideways(Level(motion) + shove);
        MoveVertically(motion.y - lift);
    }

    Vector3 Displacement() const { return _capsule.Center - _proxy.Shape.Center; }
    bool IsGrounded() const { return _isGrounded; }
    std::span<const ControllerHit> Hits() const { return std::span(_hits).first(_hitCount); }

private:
    struct Block {
        const Proxy* Other;
        Impact At;
    };

    float Feet() const { return _capsule.Center.y - _capsule.HalfSize.y - _capsule.Radius; }

    void FindNeighbours()
    {
        Vector3 reach = _capsule.Extents() + (_length + std::abs(_controller.SkinWidth()) + Slop);
        reach.y += std::abs(_controller.StepOffset());
        const Vector3 min = _capsule.Center - reach;
        const Vector3 max = _capsule.Center + reach;
        const LayerMask mask = Layers::CollisionMask(_proxy.Layer);
        _neighbours.clear();
        _world.VisitTrees(min, max, mask, [this](const Proxy& other) {
            if (!other.IsTrigger && other.Object != _proxy.Object)
                _neighbours.push_back({&other, other.Shape.Center, other.Shape.HalfSize.y, other.Shape.Radius,
                                       other.Max.y, other.IsCharacter});
        });
        const Proxy* proxies = _world.Proxies().data();
        _world.VisitCrowd(min, max, mask, [this, proxies](const CrowdGrid::Member& other) {
            if (!other.IsTrigger && other.Object != _proxy.Object)
                _neighbours.push_back(
                    {proxies + other.Index, other.Center, other.HalfHeight, other.Radius, other.Max.y, true});
        });
    }

    /// Leaves the scenery at once. Other characters only give a level shove, which is returned to be made as a part of
    /// the move, so that a crowd presses nobody through a wall or onto another's head.
    Vector3 LeaveOverlaps()
    {
        const Vector3 start = _capsule.Center;
        Vector3 shove = Vectors::Zero;
        for (const Neighbour& other : _neighbours) {
            if (other.IsCharacter) {
                shove += ShoveFrom(other);
                continue;
            }
            const Separation separation = Separate(_capsule, other.Other->Shape);
            if (separation.Distance <= -Slop)
                _capsule.Center -= separation.Normal * separation.Distance;
        }
        if (_capsule.Center != start)
            FindNeighbours();
        return shove == Vectors::Zero ? shove : ClampLength(shove, std::abs(_controller.SkinWidth()));
    }

    /// From the nearest point of another character's axis to that of this one's. Both stand upright.
    Vector3 AxisGap(const Neighbour& character) const
    {
        Vector3 gap = _capsule.Center - character.Center;
        const float overlap = _capsule.HalfSize.y + character.HalfHeight;
        gap.y -= Clamp(gap.y, -overlap, overlap);
        return gap;
    }

    /// Level, and as long as the overlap is deep.
    Vector3 ShoveFrom(const Neighbour& character) const
    {
        const Vector3 gap = AxisGap(character);
        const float depth = _capsule.Radius + character.Radius - Length(gap);
        if (depth < Slop)
            return Vectors::Zero;
        const float apart = Length(Level(gap));
        return apart > 1e-6f ? Level(gap) * (depth / apart) : Vectors::Right * depth;
    }

    /// A cheap test that spares a crowd most of its sweeps.
    bool ClosesOn(const Neighbour& character, Vector3 direction, float travel) const
    {
        const Vector3 gap = AxisGap(character);
        const float reach = _capsule.Radius + character.Radius + travel + Slop;
        const float sqrGap = SqrLength(gap);
        return sqrGap < reach * reach && (Dot(gap, direction) < 0.0f || sqrGap < Slop * Slop);
    }

    /// Advances along a unit direction until something is in the way, and takes the way made off `distance`.
    std::optional<Block> Advance(Vector3 direction, float& distance)
    {
        // Floor that lies level with the feet cannot stop a level move, though its seams would graze the capsule.
        const float ignoredHeight = direction.y >= 0.0f ? Feet() + Slop : -Infinity;
        std::optional<Block> nearest;
        float travel = distance;
        for (const Neighbour& other : _neighbours) {
            if (other.Top <= ignoredHeight || (other.IsCharacter && !ClosesOn(other, direction, travel)))
                continue;
            const ConvexShape& shape = other.Other->Shape;
            const auto impact = Sweep(_capsule, direction, travel, shape, Separate(_capsule, shape));
            if (impact && (!nearest || impact->Travel < travel)) {
                nearest = Block{other.Other, *impact};
                travel = impact->Travel;
                // Nothing later can be nearer than a block at once, and the first one found is the one kept.
                if (travel <= 0.0f)
                    break;
            }
        }
        _capsule.Center += direction * travel;
        distance -= travel;
        return nearest;
    }

    /// Returns the height by which the capsule was lifted over a ledge, and still has to come down.
    float MoveSideways(Vector3 motion)
    {
        const float startFeet = Feet();
        float lift = 0.0f;
        Vector3 remaining = motion;
        Vector3 lastWall = Vectors::Zero;
        for (int slide = 0; slide < MaxSlides; ++slide) {
            float distance = Length(remaining);
            if (distance == 0.0f)
                break;
            const Vector3 direction = remaining / distance;
            const std::optional<Block> block = Advance(direction, distance);
            if (!block)
                break;

            Report(*block, direction);
            remaining = direction * distance;
            const Vector3 normal = block->At.Normal;
            if (lift == 0.0f && IsLedge(*block, startFeet)) {
                lift = Rise(block->Other->Max.y - Feet());
            } else if (IsFloor(*block)) {
                remaining -= normal * Dot(remaining, normal);
                _isGrounded = true;
            } else {
                // What is too steep to walk on counts as an upright wall.
                const Vector3 wall = Normalized(Level(normal));
                remaining = Level(remaining) - wall * Dot(remaining, wall);
                if (Dot(remaining, lastWall) < 0.0f || Dot(remaining, motion) <= 0.0f)
                    break;
                lastWall = wall;
            }
        }
        return lift;
    }

    float Rise(float height)
    {
        float left = height;
        Advance(Vectors::Up, left);
        return height - left;
    }

    void MoveVertically(float height)
    {
        Vector3 direction = Vectors::Up * Sign(height);
        float distance = std::abs(height);
        for (int slide = 0; slide < MaxSlides && distance > 0.0f; ++slide) {
            const std::optional<Block> block = Advance(direction, distance);
            if (!block)
                return;

            Report(*block, direction);
            if (height > 0.0f)
                return;
            if (IsFloor(*block) || IsLedge(*block, Feet())) {
                _isGrounded = true;
                return;
            }
            const Vector3 downhill = direction - block->At.Normal * Dot(direction, block->At.Normal);
            if (downhill.y > -Slop)
                return;
            distance *= Length(downhill);
            direction = Normalized(downhill);
        }
    }

    bool IsFloor(const Block& block) const
    {
        return !block.Other->IsCharacter && block.At.Normal.y >= _minFloorNormalY;
    }

    /// The capsule has met the upper edge of something low enough to step onto.
    bool IsLedge(const Block& block, float feet) const
    {
        const float top = block.Other->Max.y;
        return !block.Other->IsCharacter && block.At.Point.y >= top - Slop &&
               top <= feet + _controller.StepOffset() + Slop;
    }

    void Report(const Block& block, Vector3 direction)
    {
        const Collider* other = block.Other->Owner;
        const auto isKnown = [other](const ControllerHit& hit) { return hit.Collider == other; };
        if (_hitCount < _hits.size() && std::ranges::none_of(Hits(), isKnown))
            _hits[_hitCount++] = {block.Other->Owner, block.At.Point, block.At.Normal, direction, _length};
    }

    const CharacterController& _controller;
    const Proxy& _proxy;
    CollisionWorld& _world;
    std::vector<Neighbour>& _neighbours;
    ConvexShape _capsule;
    float _minFloorNormalY;
    float _length = 0.0f;
    bool _isGrounded = false;
    std::array<ControllerHit, MaxHits> _hits;
    std::size_t _hitCount = 0;
};

}  // namespace

void CharacterController::Describe(TypeBuilder<CharacterController>& type)
{
    type.Base<Collider>();
    type.Field("_center", &CharacterController::_center);
    type.Field("_radius", &CharacterController::_radius);
    type.Field("_height", &CharacterController::_height);
    type.Field("_skinWidth", &CharacterController::_skinWidth);
    type.Field("_slopeLimit", &CharacterController::_slopeLimit);
    type.Field("_stepOffset", &CharacterController::_stepOffset);
    type.Field("_usesOverlapRecovery", &CharacterController::_usesOverlapRecovery);
}

void CharacterController::Move(Vector3 motion)
{
    CollisionWorld& world = CollisionWorld::Current();
    const Proxy* proxy = world.Find(*this);
    if (!proxy || !std::isfinite(SqrLength(motion)))
        return;

    Movement movement(*this, *proxy, world);
    movement.Run(motion);
    _isGrounded = movement.IsGrounded();
    if (const Vector3 displacement = movement.Displacement(); displacement != Vectors::Zero)
        GetTransform().SetPosition(GetTransform().Position() + displacement);

    // Most characters have nothing that listens, and a crowd meets many others in each frame.
    if (movement.Hits().empty() || !GetObject().HearsNotice(&TypeInfo::HasControllerHitHook))
        return;
    for (const ControllerHit& hit : movement.Hits()) {
        if (hit.Collider && !IsDestroyed())
            GetObject().Notify([&hit](Component& component) { component.OnControllerHit(hit); });
    }
}

void CharacterController::BuildShape(ConvexShape& shape) const
{
    const Matrix4& matrix = GetTransform().LocalToWorld();
    const Vector3 scale = AxisLengths(matrix);
    // The height is taken straight up, so that a character that leans keeps its feet on the ground.
    shape.Center = Vector3(matrix * Vector4(_center.x, 0.0f, _center.z, 1.0f)) + Vectors::Up * (_center.y * scale.y);
    shape.Axes = glm::mat3(1.0f);
    shape.MakeCapsule(_radius, _height, scale);
    // The skin keeps its width under any scale, so the capsule makes room for it: the origin stays on the ground.
    shape.Center.y += _skinWidth * (1.0f - scale.y);
}

}  // namespace engine
