/*
 * Draws the birth place and unit direction of a particle from the shape's settings and the
 * caller's generator. A birth is first made around the origin, in a frame whose up is the shape's
 * axis, and then turned and moved by the shape's own Rotation and Position. The round forms share
 * one draw for the distance from the centre, so Thickness works alike in all of them.
 */
#include "engine/particles/particle_shape.h"

#include "engine/data/type_builder.h"
#include "engine/math/random.h"

namespace engine {
namespace {

/// A share of the radius that fills a ring (2 dimensions) or a shell (3) evenly.
float DrawReach(RandomGenerator& random, float thickness, float dimensions)
{
    // Area grows with the square of the radius and volume with its cube, so the even draw is made
    // in that power and the root leads back to a radius. Thickness 0.5 in 2 dimensions gives a
    // hollow of 0.25 and a reach from 0.5 to 1.
    const float hollow = std::pow(1.0f - Clamp01(thickness), dimensions);
    return std::pow(random.Range(hollow, 1.0f), 1.0f / dimensions);
}

Vector3 DrawLevelDirection(RandomGenerator& random)
{
    const float angle = random.Range(0.0f, 2.0f * Pi);
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

ParticleShape::Birth DrawUnplaced(const ParticleShape& shape, RandomGenerator& random)
{
    using enum ParticleShape::Form;
    switch (shape.Kind) {
    case Sphere:
    case Hemisphere: {
        Vector3 outwards = random.OnUnitSphere();
        if (shape.Kind == Hemisphere)
            outwards.y = std::abs(outwards.y);
        return {outwards * (shape.Radius * DrawReach(random, shape.Thickness, 3.0f)), outwards};
    }
    case Cone:
    case Circle: {
        const Vector3 outwards = DrawLevelDirection(random);
        const float reach = DrawReach(random, shape.Thickness, 2.0f);
        // A cone opens with the reach: at Angle 25, a particle born halfway out leaves 12.5
        // degrees from up, and one on the rim 25.
        const float tilt = (shape.Kind == Cone ? shape.Angle * reach : 90.0f) * DegreesToRadians;
        return {outwards * (shape.Radius * reach), outwards * std::sin(tilt) + Vectors::Up * std::cos(tilt)};
    }
    case Box: return {(Vector3{random.Value(), random.Value(), random.Value()} - 0.5f) * shape.Size, Vectors::Up};
    }
    FailOutOfRange("shape", shape.Kind);
}

}  // namespace

ParticleShape::Birth ParticleShape::Draw(RandomGenerator& random) const
{
    const Birth birth = DrawUnplaced(*this, random);
    return {Position + Rotation * birth.Position, Rotation * birth.Direction};
}

void ParticleShape::Describe(TypeBuilder<ParticleShape>& type)
{
    type.Field("Kind", &ParticleShape::Kind);
    type.Field("Radius", &ParticleShape::Radius);
    type.Field("Thickness", &ParticleShape::Thickness);
    type.Field("Angle", &ParticleShape::Angle);
    type.Field("Size", &ParticleShape::Size);
    type.Field("Position", &ParticleShape::Position);
    type.Field("Rotation", &ParticleShape::Rotation);
}

}  // namespace engine
