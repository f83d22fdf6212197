/*
 * Turns each live particle into a textured quad in world space and submits them all as one batch.
 * Submit picks the picture and a base plane for the view, then gets two half axes per particle,
 * either turned within that plane or stretched along its motion on screen. The four corners are
 * the centre plus or minus those axes. GetBounds estimates the same extent without a view, so it
 * has to allow for any orientation of a quad.
 */
#include "engine/particles/particle_renderer.h"

#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/particles/particle_system.h"
#include "engine/rendering/draw_list.h"
#include "engine/rendering/sprite.h"

#include <algorithm>

namespace engine {
namespace {

// Kept per engine so that the vector's capacity is reused from one submission to the next.
struct QuadScratch {
    std::vector<Vertex> Vertices;
};

// Without a sprite, a material that has its own texture is shown whole, with a null page;
// otherwise the white region stands in, leaving the particle's colour to show.
AtlasRegion PictureOf(const Sprite* sprite, const Material& material)
{
    if (sprite)
        return sprite->Region();
    return material.MainTexture() ? AtlasRegion{nullptr, {{0.0f, 0.0f}, {1.0f, 1.0f}}} : Sprite::WhiteRegion();
}

}  // namespace

void ParticleRenderer::Describe(TypeBuilder<ParticleRenderer>& type)
{
    type.Base<Renderer>();
    type.Requires<ParticleSystem>();
    type.Field("_sprite", &ParticleRenderer::_sprite);
    type.Field("_facing", &ParticleRenderer::_facing);
    type.Field("_aspect", &ParticleRenderer::_aspect);
    type.Field("_stretch", &ParticleRenderer::_stretch);
    type.Field("_tumble", &ParticleRenderer::_tumble);
}

void ParticleRenderer::OnCreate()
{
    _system = GetComponent<ParticleSystem>();
}

Bounds ParticleRenderer::GetBounds() const
{
    const ParticleSystem* system = _system.Get();
    if (!system || system->ParticleCount() == 0)
        return {GetTransform().Position(), Vectors::Zero};

    Vector3 min(Infinity);
    Vector3 max(-Infinity);
    float largest = 0.0f;
    for (const Particle& particle : system->Particles()) {
        // The full stretch is allowed on both sides, although Stretched adds only half of it to
        // each.
        const Vector3 trail =
            glm::abs(system->VelocityOf(particle)) * (_facing == ParticleFacing::Stretched ? _stretch : 0.0f);
        min = glm::min(min, particle.Position - trail);
        max = glm::max(max, particle.Position + trail);
        largest = std::max(largest, system->SizeOf(particle));
    }
    Bounds bounds = Bounds::FromCorners(min, max).Transformed(system->SpaceToWorld());
    // Added after the transform because SizeScale already brings sizes into world units. A whole
    // side is enough for any rotation: size 1 with aspect 2 has corners about 1.12 from its
    // centre, and 2 is added.
    bounds.Extents += largest * system->SizeScale() * std::max(_aspect, 1.0f);
    return bounds;
}

void ParticleRenderer::Submit(DrawList& list)
{
    const ParticleSystem* system = _system.Get();
    const Material* material = DrawnMaterial();
    if (!system || system->ParticleCount() == 0 || !material)
        return;

    const AtlasRegion picture = PictureOf(_sprite.Get(), *material);
    const Vector2 uvMin = picture.UV.Min;
    const Vector2 uvMax = picture.UV.Max();
    const Matrix4 toWorld = system->SpaceToWorld();
    const float sizeScale = system->SizeScale();
    const Axes plane = PlaneFor(list.GetView());

    std::vector<Vertex>& vertices = PerEngine<QuadScratch>().Vertices;
    vertices.clear();
    for (const Particle& particle : system->Particles()) {
        // The 1 in w applies the system's translation to positions; velocities below use 0, so
        // that they are only rotated and scaled.
        const Vector3 center(toWorld * Vector4(particle.Position, 1.0f));
        const float size = std::max(system->SizeOf(particle), 0.0f) * sizeScale;
        const Color color = system->ColorOf(particle);
        const auto [right, up] =
            _facing == ParticleFacing::Stretched
                ? Stretched(Vector3(toWorld * Vector4(system->VelocityOf(particle), 0.0f)), list.GetView(), size)
                : Turned(particle, plane, size);
        // The corners run bottom left, top left, top right, bottom right. Their order and their
        // texture coordinates must change together, or the picture is twisted or the quad's
        // winding reversed.
        vertices.push_back({center - right - up, uvMin, color});
        vertices.push_back({center - right + up, {uvMin.x, uvMax.y}, color});
        vertices.push_back({center + right + up, uvMax, color});
        vertices.push_back({center + right - up, {uvMax.x, uvMin.y}, color});
    }
    list.AddQuads(vertices, *material, picture.Page);
}

// Level quads lie in the horizontal plane whatever the view. Upright ones keep the world's up and
// turn only about it, so the camera's right is flattened first. The rest lie parallel to the
// screen.
ParticleRenderer::Axes ParticleRenderer::PlaneFor(const View& view) const
{
    switch (_facing) {
    case ParticleFacing::Level: return {Vectors::Right, Vectors::Forward};
    case ParticleFacing::Upright: return {Normalized(ProjectOnPlane(view.Right, Vectors::Up)), Vectors::Up};
    default: return {view.Right, view.Up};
    }
}

// Rotates the plane's axes by the particle's angle, where 90 degrees takes right to minus up, then
// scales them to half the quad's sides. Tumbling only narrows the second axis: with a tumble of 1
// and phase 0, the quad is edge-on at age 0.5 and full again at age 1.
ParticleRenderer::Axes ParticleRenderer::Turned(const Particle& particle, const Axes& plane, float size) const
{
    const float sine = std::sin(particle.Rotation * DegreesToRadians);
    const float cosine = std::cos(particle.Rotation * DegreesToRadians);
    // Never negative, so that the quad keeps its front to the camera.
    const float flip = _tumble == 0.0f ? 1.0f : std::abs(std::cos(particle.Phase + Pi * _tumble * particle.Age));
    return {(plane.Right * cosine - plane.Up * sine) * (0.5f * size * _aspect),
            (plane.Right * sine + plane.Up * cosine) * (0.5f * size * flip)};
}

// Lays the long axis along the velocity as seen on screen; motion towards or away from the camera
// adds no length. A screen velocity of (3, 4) gives speed 5 and direction (0.6, 0.8), and with
// size 1, aspect 1 and stretch 0.1 the half length is 0.5 * (1 + 0.5) = 0.75.
ParticleRenderer::Axes ParticleRenderer::Stretched(Vector3 velocity, const View& view, float size) const
{
    const Vector2 onScreen{Dot(velocity, view.Right), Dot(velocity, view.Up)};
    const float speed = Length(onScreen);
    // Without motion on screen there is no direction to divide out, so the quad lies along the
    // camera's right.
    const Vector2 ahead = speed > 0.0f ? onScreen / speed : Vector2(1.0f, 0.0f);
    // The second axis is the first turned a quarter to the left, which keeps the same winding as
    // an unstretched quad.
    return {(view.Right * ahead.x + view.Up * ahead.y) * (0.5f * (size * _aspect + speed * _stretch)),
            (view.Up * ahead.x - view.Right * ahead.y) * (0.5f * size)};
}

}  // namespace engine
