#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"

namespace engine {

class RandomGenerator;

/// Where particles are born and which way they leave, in the space of the system's object.
struct ParticleShape {
    enum class Form {
        Sphere,      ///< Outwards.
        Hemisphere,  ///< The upper half of a sphere.
        Cone,        ///< From a level disc, up and at most `Angle` outwards.
        Circle,      ///< From a level disc, outwards along it.
        Box,         ///< From anywhere inside, straight up.
    };

    struct Birth {
        Vector3 Position;
        Vector3 Direction;  ///< A unit.
    };

    Form Kind = Form::Sphere;
    float Radius = 0.0f;
    /// The share of the radius that is used, from the rim inwards: 0 is only the rim.
    float Thickness = 1.0f;
    float Angle = 25.0f;  ///< Degrees.
    Vector3 Size = Vectors::One;
    Vector3 Position = Vectors::Zero;
    Quaternion Rotation = NoRotation;

    Birth Draw(RandomGenerator& random) const;

    static void Describe(TypeBuilder<ParticleShape>& type);
};

ENUM_NAMES(ParticleShape::Form, Sphere, Hemisphere, Cone, Circle, Box)

}  // namespace engine
