#pragma once

#include "engine/core/enum_names.h"
#include "engine/rendering/renderer.h"

namespace engine {

class ParticleSystem;
class Sprite;
struct Particle;
struct View;

enum class ParticleFacing {
    Camera,
    /// Faces the camera with the sprite's right side ahead along the motion: sparks and rain.
    Stretched,
    /// Lies flat: rings and marks on the ground.
    Level,
    /// Stands upright, turned to the camera.
    Upright,
};
ENUM_NAMES(ParticleFacing, Camera, Stretched, Level, Upright)

/// Draws the particles of the system on its object as quads, oldest first.
class ParticleRenderer final : public Renderer {
public:
    Bounds GetBounds() const override;
    void Submit(DrawList& list) override;

    static void Describe(TypeBuilder<ParticleRenderer>& type);

protected:
    void OnCreate() override;
    std::string_view DefaultMaterialPath() const override { return "materials/particle.json"; }

private:
    /// From a quad's centre to the middles of its right and top edges.
    struct Axes {
        Vector3 Right;
        Vector3 Up;
    };

    Axes PlaneFor(const View& view) const;
    Axes Turned(const Particle& particle, const Axes& plane, float size) const;
    Axes Stretched(Vector3 velocity, const View& view, float size) const;

    Ref<Sprite> _sprite;  // without one: the material's texture, or a plain square
    ParticleFacing _facing = ParticleFacing::Camera;
    float _aspect = 1.0f;    // width over height; the particle's size is the height
    float _stretch = 0.05f;  // seconds of travel that a stretched particle gains in length
    float _tumble = 0.0f;    // flips a second, end over end, as confetti and leaves do

    Ref<ParticleSystem> _system;
};

}  // namespace engine
