#include "engine/physics/convex_shape.h"

#include "engine/physics/bullet_math.h"

#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

// Capsules against capsules and against boxes that stand as they do are nearly all of a battle's pairs, and have exact
// answers in closed form. Every other pair goes to Bullet's GJK.

namespace engine {
namespace {

using Kind = ConvexShape::Kind;

constexpr float Tiny = 1e-6f;

/// Shows a shape's core to Bullet, without copying it.
class CoreAdapter final : public btConvexInternalShape {
public:
    CoreAdapter(const ConvexShape& shape, Vector3 origin) : _shape(shape), _offset(shape.Center - origin)
    {
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
        m_collisionMargin = 0.0f;
    }

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override
    {
        return ToBullet(_offset + _shape.Support(FromBullet(direction)));
    }

    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* vertices,
                                                           int count) const override
    {
        for (int i = 0; i < count; ++i)
            vertices[i] = localGetSupportingVertexWithoutMargin(directions[i]);
    }

    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "Core"; }

private:
    const ConvexShape& _shape;
    Vector3 _offset;
};

Separation Reversed(const Separation& separation)
{
    return {separation.Distance, -separation.Normal, separation.Point + separation.Normal * separation.Distance};
}

/// Adds the radii to the separation of two cores.
Separation WithRadii(const Separation& cores, const ConvexShape& a, const ConvexShape& b)
{
    return {cores.Distance - a.Radius - b.Radius, cores.Normal, cores.Point + cores.Normal * b.Radius};
}

Separation SeparateSegments(const ConvexShape& a, const ConvexShape& b)
{
    const Vector3 axisA = a.Axes[1];
    const Vector3 axisB = b.Axes[1];
    const Vector3 offset = a.Center - b.Center;
    const float cosine = Dot(axisA, axisB);
    const float alongA = Dot(axisA, offset);
    const float alongB = Dot(axisB, offset);
    const float sqrSine = 1.0f - cosine * cosine;

    float s = sqrSine > Tiny ? Clamp((cosine * alongB - alongA) / sqrSine, -a.HalfSize.y, a.HalfSize.y) : 0.0f;
    const float t = Clamp(cosine * s + alongB, -b.HalfSize.y, b.HalfSize.y);
    s = Clamp(cosine * t - alongA, -a.HalfSize.y, a.HalfSize.y);

    const Vector3 gap = offset + axisA * s - axisB * t;
    const float distance = Length(gap);
    return {distance, distance > Tiny ? gap / distance : b.Axes[0], b.Center + axisB * t};
}

/// The box's axis along which a capsule lies, if there is one. A sphere lies along any.
std::optional<int> SharedAxis(const ConvexShape& capsule, const ConvexShape& box)
{
    if (capsule.HalfSize.y == 0.0f)
        return 1;
    for (int axis : {1, 0, 2}) {
        if (SqrLength(Cross(capsule.Axes[1], box.Axes[axis])) < 1e-10f)
            return axis;
    }
    return std::nullopt;
}

/// A segment along one of a box's axes stands to it as its middle does to the box made longer by the segment.
Separation SeparateFromBox(const ConvexShape& capsule, const ConvexShape& box, int sharedAxis)
{
    Vector3 halfSize = box.HalfSize;
    halfSize[sharedAxis] += capsule.HalfSize.y;
    const Vector3 local = (capsule.Center - box.Center) * box.Axes;
    const Vector3 gap = local - glm::clamp(local, -halfSize, halfSize);
    Vector3 point = glm::clamp(local, -box.HalfSize, box.HalfSize);

    const float distance = Length(gap);
    if (distance > TouchDistance * 0.1f)
        return {distance, box.Axes * (gap / distance), box.Center + box.Axes * point};

    const Vector3 depths = halfSize - glm::abs(local);
    const int face = depths.y <= depths.x && depths.y <= depths.z ? 1 : depths.x <= depths.z ? 0 : 2;
    const float side = Sign(local[face]);
    point[face] = side * box.HalfSize[face];
    return {-depths[face], box.Axes[face] * side, box.Center + box.Axes * point};
}

std::optional<Separation> SeparateInClosedForm(const ConvexShape& a, const ConvexShape& b)
{
    if (a.Type == Kind::Capsule && b.Type == Kind::Capsule)
        return SeparateSegments(a, b);
    if (a.Type == Kind::Capsule && b.Type == Kind::Box) {
        if (const std::optional<int> axis = SharedAxis(a, b))
            return SeparateFromBox(a, b, *axis);
    } else if (a.Type == Kind::Box && b.Type == Kind::Capsule) {
        if (const std::optional<int> axis = SharedAxis(b, a))
            return Reversed(SeparateFromBox(b, a, *axis));
    }
    return std::nullopt;
}

enum class Depth { Wanted, Unneeded };

Separation SeparateByGjk(const ConvexShape& a, const ConvexShape& b, Depth depth)
{
    // Measured from the first shape, which keeps the numbers small far from the world's origin.
    const CoreAdapter coreA(a, a.Center);
    const CoreAdapter coreB(b, a.Center);
    const btTransform& identity = btTransform::getIdentity();
    const Vector3 offset = a.Center - b.Center;
    const Vector3 away = SqrLength(offset) > Tiny ? Normalized(offset) : Vectors::Up;

    btGjkEpaSolver2::sResults result;
    if (btGjkEpaSolver2::Distance(&coreA, identity, &coreB, identity, ToBullet(away), result) &&
        result.distance > TouchDistance)
        return {result.distance, FromBullet(result.normal), a.Center + FromBullet(result.witnesses[1])};
    if (depth == Depth::Unneeded)
        return {-TouchDistance, away, a.Center};
    if (btGjkEpaSolver2::Penetration(&coreA, identity, &coreB, identity, ToBullet(away), result, false))
        return {result.distance, FromBullet(result.normal), a.Center + FromBullet(result.witnesses[1])};
    // Cores that only touch, or that are flat, have no depth.
    return {0.0f, away, a.Center};
}

Separation Separate(const ConvexShape& a, const ConvexShape& b, Depth depth)
{
    const std::optional<Separation> cores = SeparateInClosedForm(a, b);
    return WithRadii(cores ? *cores : SeparateByGjk(a, b, depth), a, b);
}

}  // namespace

ConvexShape ConvexShape::Sphere(Vector3 center, float radius)
{
    return {.Type = Kind::Capsule, .Center = center, .Radius = std::abs(radius)};
}

void ConvexShape::MakeCapsule(float radius, float height, Vector3 scale)
{
    Type = Kind::Capsule;
    Radius = std::abs(radius) * std::max(scale.x, scale.z);
    HalfSize = {0.0f, std::max(0.0f, std::abs(height) * scale.y * 0.5f - Radius), 0.0f};
}

Vector3 ConvexShape::Support(Vector3 direction) const
{
    if (Type != Kind::Hull) {
        const Vector3 local = direction * Axes;
        return Axes * (HalfSize * Vector3(Sign(local.x), Sign(local.y), Sign(local.z)));
    }
    return *std::ranges::max_element(Points, {}, [&](Vector3 point) { return Dot(point, direction); });
}

Vector3 ConvexShape::Extents() const
{
    return glm::abs(Axes[0]) * HalfSize.x + glm::abs(Axes[1]) * HalfSize.y + glm::abs(Axes[2]) * HalfSize.z + Radius;
}

bool Overlap(const ConvexShape& a, const ConvexShape& b)
{
    return Separate(a, b, Depth::Unneeded).Distance < 0.0f;
}

Separation Separate(const ConvexShape& a, const ConvexShape& b)
{
    return Separate(a, b, Depth::Wanted);
}

// Along a line the distance between convex shapes is a convex function, so Newton's steps never pass the first touch.
std::optional<Impact> Sweep(const ConvexShape& mover, Vector3 direction, float maxTravel, const ConvexShape& obstacle,
                            const Separation& start)
{
    constexpr int MaxSteps = 32;
    constexpr float MinClosingRate = 1e-4f;  // below it the mover glides along the surface

    ConvexShape moved = mover;
    Separation now = start;
    float travel = 0.0f;
    for (int step = 0; step < MaxSteps; ++step) {
        const float closingRate = -Dot(direction, now.Normal);
        if (closingRate < MinClosingRate)
            return std::nullopt;
        if (now.Distance <= TouchDistance)
            break;

        const float advance = now.Distance / closingRate;
        travel += advance;
        if (travel > maxTravel)
            return std::nullopt;

        moved.Center = mover.Center + direction * travel;
        const Separation next = Separate(moved, obstacle, Depth::Unneeded);
        // Cores that meet have no normal between them: the last step's holds, and the mover's nearest point has
        // arrived.
        if (next.Distance + mover.Radius + obstacle.Radius <= TouchDistance)
            return Impact{travel, now.Normal, now.Point + now.Normal * now.Distance + direction * advance};
        now = next;
    }
    return Impact{travel, now.Normal, now.Point};
}

}  // namespace engine
