#pragma once

#include "engine/core/ref.h"
#include "engine/rendering/frustum.h"
#include "engine/scene/layers.h"

#include <span>
#include <vector>

namespace engine {

class Camera;
class Light;
class Material;
class Renderer;
class Sprite;

/// The enabled renderers, cameras and lights of the running engine, and which renderers are in view.
class RenderScene {
public:
    // For the warm-up.
    std::vector<Ref<Material>> LoadedMaterials;
    std::vector<Ref<Sprite>> LoadedSprites;

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera) { _cameras.push_back(&camera); }
    void Remove(Camera& camera) { std::erase(_cameras, &camera); }
    void Add(Light& light) { _lights.push_back(&light); }
    void Remove(Light& light) { std::erase(_lights, &light); }

    std::span<Renderer* const> Renderers() const { return _renderers; }
    /// In drawing order.
    std::span<Camera* const> Cameras();
    /// The brightest light, if there is one.
    const Light* Sun() const;

    /// Tests every renderer against every camera, and reports the changes.
    void UpdateVisibility();

private:
    struct Eye {
        Frustum Volume;
        LayerMask Layers;
    };

    struct Change {
        Ref<Renderer> Target;
        bool IsVisible;
    };

    bool IsInView(const Renderer& renderer) const;

    // Each takes itself off as it is disabled.
    std::vector<Renderer*> _renderers;
    std::vector<Camera*> _cameras;
    std::vector<Light*> _lights;

    std::vector<Eye> _eyes;
    std::vector<Ref<Renderer>> _switchedOff;  // while they were visible
    std::vector<Change> _changes;
};

}  // namespace engine
