/*
 * Keeps the lists of enabled renderers, cameras and lights, and works out which renderers some
 * camera has in view. UpdateVisibility first collects all changes and then reports them to the
 * objects' components. Remove notes the renderers that were visible, so that these hear of it at
 * the next update.
 */
#include "engine/rendering/render_scene.h"

#include "engine/core/error.h"
#include "engine/rendering/camera.h"
#include "engine/rendering/draw_list.h"
#include "engine/rendering/light.h"
#include "engine/rendering/renderer.h"

#include <algorithm>

namespace engine {

void RenderScene::Add(Renderer& renderer)
{
    renderer._sceneIndex = Count(_renderers);
    _renderers.push_back(&renderer);
}

void RenderScene::Remove(Renderer& renderer)
{
    // The last renderer moves into the gap, so removal takes no search but changes the order: A,
    // B, C without A is C, B. The index is reset last, as the renderer may itself be the one at
    // the end.
    _renderers.back()->_sceneIndex = renderer._sceneIndex;
    At(_renderers, renderer._sceneIndex) = _renderers.back();
    _renderers.pop_back();
    renderer._sceneIndex = -1;
    if (std::exchange(renderer._isVisible, false))
        _switchedOff.emplace_back(renderer);
}

std::span<Camera* const> RenderScene::Cameras()
{
    std::ranges::sort(_cameras, {}, [](const Camera* camera) {
        // False sorts before true, so cameras that draw into a texture come first. The instance id
        // settles equal orders.
        return std::tuple(camera->TargetTexture() == nullptr, camera->Order(), camera->InstanceId());
    });
    return _cameras;
}

const Light* RenderScene::Sun() const
{
    return _lights.empty() ? nullptr : *std::ranges::max_element(_lights, {}, &Light::Intensity);
}

void RenderScene::UpdateVisibility()
{
    _eyes.clear();
    for (const Camera* camera : _cameras)
        _eyes.push_back({Frustum(camera->GetView().WorldToClip), camera->CullingMask()});

    _changes.clear();
    // These go ahead of the walk's changes, so a renderer that was switched off and on again hears
    // that it became invisible before it hears that it is visible.
    for (const Ref<Renderer>& renderer : _switchedOff)
        _changes.push_back({renderer, false});
    _switchedOff.clear();
    for (Renderer* renderer : _renderers) {
        if (const bool isVisible = IsInView(*renderer); isVisible != renderer->_isVisible)
            _changes.push_back({renderer, isVisible});
    }

    // The hooks may switch any renderer, so they run only once the list has been walked.
    for (const Change& change : _changes) {
        Renderer* renderer = change.Target.Get();
        // An earlier hook may have destroyed the renderer or switched it off since the list was
        // made.
        if (!renderer || (change.IsVisible && renderer->_sceneIndex < 0))
            continue;
        renderer->_isVisible = change.IsVisible;
        const auto hook = change.IsVisible ? &Component::OnBecameVisible : &Component::OnBecameInvisible;
        renderer->GetObject().Notify([hook](Component& component) { (component.*hook)(); });
    }
}

bool RenderScene::IsInView(const Renderer& renderer) const
{
    if (_eyes.empty())
        return false;
    const Bounds bounds = renderer.GetBounds();
    const int layer = renderer.GetObject().Layer();
    return std::ranges::any_of(
        _eyes, [&](const Eye& eye) { return eye.Layers.Contains(layer) && eye.Volume.Intersects(bounds); });
}

}  // namespace engine
