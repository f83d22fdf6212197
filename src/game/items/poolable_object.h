#pragma once

#include "library/pooling/pool_item.h"

#include <vector>

namespace engine {
class Renderer;
}  // namespace engine

namespace game {

/// A pooled carrier for any model, such as an item's. Call Preload and Spawn on the prototype: for each model it builds
/// one hidden original, a copy of itself that carries the model, and the pool recycles the copies of that.
class PoolableObject : public library::PoolItem {
public:
    void Preload(const engine::SceneObject& model, int count);
    PoolableObject& Spawn(const engine::SceneObject& model, engine::Transform* parent);
    PoolableObject& Spawn(const engine::SceneObject& model, engine::Vector3 position, engine::Quaternion rotation,
                          engine::Transform* parent);

    /// Returns every spawned carrier, of every prototype, to the pool.
    static void UnspawnAll();

    static void Describe(engine::TypeBuilder<PoolableObject>& type);

protected:
    engine::Transform& ModelParent() const { return *_modelParent; }
    engine::Transform* Model() const { return _model.Get(); }
    /// Those of the model that were active when this carrier first woke.
    const std::vector<engine::Ref<engine::Renderer>>& Renderers() const { return _renderers; }

    PoolableObject& GetOrCreateOriginal(const engine::SceneObject& model);

    void OnCreate() override;
    void OnSpawn() override;
    void OnUnspawn() override;

private:
    engine::Ref<engine::Transform> _modelParent;
    engine::Ref<engine::Transform> _model;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
};

}  // namespace game
