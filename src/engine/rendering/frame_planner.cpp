/*
 * Plans a picture as data that a graphics back end can draw later. Each camera gets a pass with
 * its visible draws, sunlight, shadow casters and image effects, and one overlay in pixel units
 * follows them all. Culling for the camera comes before the shadows, because the bounds of the
 * visible shadow receivers decide whether a light view is fitted and what it has to cover. The
 * passes, the overlay and the caster material are members that successive calls reuse, so a new
 * plan overwrites the one before.
 */
#include "engine/rendering/frame_planner.h"

#include "engine/core/log.h"
#include "engine/core/per_engine.h"
#include "engine/data/assets.h"
#include "engine/platform/screen.h"
#include "engine/rendering/camera.h"
#include "engine/rendering/light.h"
#include "engine/rendering/mesh.h"
#include "engine/rendering/render_scene.h"
#include "engine/rendering/renderer.h"
#include "engine/rendering/shadow_fit.h"
#include "engine/rendering/texture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

/// A skinned triangle without an area.
struct WarmUpMesh {
    WarmUpMesh()
    {
        Shape.SetVertices(std::array<Vector3, 3>{});
        Shape.SetTriangles(std::array{0, 1, 2});
        // The first weight alone carries each vertex, so a single matrix is pose enough for the
        // whole mesh.
        const BoneWeights rigid{.Weights = {1.0f}};
        Shape.SetSkin(std::array{rigid, rigid, rigid}, Pose);
    }

    // Serves three ends: bind pose of the skin, pose of the skinned draw and, as its first
    // element, the transform of the plain draw.
    std::array<Matrix4, 1> Pose{Matrix4(1.0f)};
    Mesh Shape;
};

void Submit(Renderer& renderer, const Bounds& bounds, DrawList& list)
{
    list.BeginRenderer(renderer, bounds);
    Log::Guarded([&] { renderer.Submit(list); });
}

}  // namespace

FramePlan FramePlanner::Plan()
{
    const std::span<Camera* const> cameras = PerEngine<RenderScene>().Cameras();
    // Entries that survive the resize still hold the last frame's lists and values, so PlanCamera
    // has to reset or assign each field.
    _passes.resize(cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i)
        PlanCamera(*cameras[i], _passes[i]);
    PlanOverlay();
    return {Screen::Size(), _passes, _overlay};
}

FramePlan FramePlanner::PlanWarmUp()
{
    const WarmUpMesh& mesh = PerEngine<WarmUpMesh>();
    // The strength must be above 0, because the back end skips the shadow map otherwise and lit
    // materials would then not be drawn in their shadowed form.
    _passes.assign(1, {.Background = Colors::Black, .Sun = {.ShadowStrength = 1.0f}});
    CameraPass& pass = _passes.front();
    for (const Ref<Material>& material : PerEngine<RenderScene>().LoadedMaterials) {
        if (!material)
            continue;
        // The shadowed form of a program needs a lit shader, so an unlit material goes in once, as
        // a quad whose four equal corners cover no pixel.
        if (!material->GetShader().IsLit()) {
            pass.Draws.AddQuads(std::array<Vertex, 4>{}, *material, &Texture::White());
            continue;
        }
        // Two shadow settings, two lists and two mesh kinds make 8 draws for a lit material, 4 of
        // them in each list.
        for (bool receivesShadows : {false, true}) {
            for (DrawList* list : {&pass.Draws, &pass.Casters}) {
                list->SetReceivesShadows(receivesShadows);
                list->AddMesh(mesh.Shape, 0, *material, mesh.Pose[0]);
                list->AddSkinnedMesh(mesh.Shape, 0, *material, mesh.Pose);
            }
        }
    }
    pass.Casters.ReduceToCasters(CasterMaterial());
    _overlay.Reset({});
    return {Screen::Size(), _passes, _overlay};
}

void FramePlanner::PlanCamera(const Camera& camera, CameraPass& pass)
{
    const RenderScene& scene = PerEngine<RenderScene>();
    pass.Target = camera.TargetTexture();
    pass.Background =
        camera.Clear() == CameraClear::Background ? std::optional(camera.BackgroundColor()) : std::nullopt;
    pass.PublishesDepth = camera.GetDepthTextureMode() != DepthTextureMode::None;

    pass.Draws.Reset(camera.GetView());
    const Frustum frustum(pass.Draws.GetView().WorldToClip);
    // Stays empty while no visible renderer both receives shadows and has a shadow shape; the
    // shadow pass is then left out.
    std::optional<Bounds> receivers;
    for (Renderer* renderer : scene.Renderers()) {
        if (!camera.CullingMask().Contains(renderer->GetObject().Layer()))
            continue;
        const Bounds bounds = renderer->GetBounds();
        if (!frustum.Intersects(bounds))
            continue;
        Submit(*renderer, bounds, pass.Draws);
        if (renderer->ReceivesShadows() && renderer->HasShadowShape()) {
            // The first box starts the union and encapsulating itself changes nothing; later boxes
            // widen it.
            receivers = receivers.value_or(bounds);
            receivers->Encapsulate(bounds);
        }
    }
    pass.Draws.Sort();

    pass.Sun = {};
    if (const Light* sun = scene.Sun()) {
        pass.Sun = {-sun->GetTransform().Forward(), sun->GetColor() * sun->Intensity()};
        if (receivers && sun->CastsShadows() && Graphics::Quality().Shadows != ShadowQuality::Off)
            PlanShadows(camera, *sun, *receivers, pass);
    }

    pass.Effects.clear();
    for (Component* component : camera.GetObject().Components()) {
        // If PreparePass throws, push_back is not reached, so the pass gets no entry for that
        // effect.
        if (auto* effect = dynamic_cast<ImageEffect*>(component); effect && effect->IsEnabled())
            Log::Guarded([&] { pass.Effects.push_back(&effect->PreparePass()); });
    }
}

// Goes through all renderers again instead of the camera's visible ones, since something outside
// the picture can still cast a shadow into it. The camera's culling mask applies here too.
void FramePlanner::PlanShadows(const Camera& camera, const Light& sun, const Bounds& receivers, CameraPass& pass)
{
    const ShadowFit fit = FitShadows(camera, sun.GetTransform().Forward(), receivers,
                                     Graphics::Quality().ShadowDistance, Graphics::Quality().ShadowMapSize);
    // A texel of 0 ends the planning before strength and texel are set, so both keep what
    // PlanCamera gave them.
    if (fit.Texel == 0.0f)
        return;
    pass.Sun.ShadowStrength = sun.ShadowStrength();
    pass.Sun.ShadowTexel = fit.Texel;

    pass.Casters.Reset(fit.LightView);
    const Frustum frustum(fit.LightView.WorldToClip);
    for (Renderer* renderer : PerEngine<RenderScene>().Renderers()) {
        if (!renderer->CastsShadows() || !renderer->HasShadowShape() ||
            !camera.CullingMask().Contains(renderer->GetObject().Layer()))
            continue;
        if (const Bounds bounds = renderer->GetBounds(); frustum.Intersects(bounds))
            Submit(*renderer, bounds, pass.Casters);
    }
    // Sorting comes second, so that the order is that of the reduced items.
    pass.Casters.ReduceToCasters(CasterMaterial());
    pass.Casters.Sort();
}

const Material& FramePlanner::CasterMaterial()
{
    if (!_casterMaterial)
        _casterMaterial = std::make_unique<Material>(Assets::Load<Shader>("shaders/shadow_caster.glsl"));
    return *_casterMaterial;
}

void FramePlanner::PlanOverlay()
{
    const Vector2 size(Screen::Size());
    constexpr float Depth = 10000.0f;  // room for what is turned out of the screen's plane
    // One unit is one pixel, with the origin at the lower left. On a screen 1920 wide, x = 0, 960
    // and 1920 land on -1, 0 and 1 in clip space. The list is not sorted afterwards, so what
    // listeners add keeps its order.
    _overlay.Reset({glm::orthoLH_NO(0.0f, size.x, 0.0f, size.y, -Depth, Depth)});
    Graphics::OverlayRequested().RaiseThrough([](auto&& call) { Log::Guarded(call); }, _overlay);
}

}  // namespace engine
