#pragma once

#include "engine/scene/component.h"

namespace engine {

/// An upright capsule that, while enabled, carves a hole in every agent type's mesh, widened by that type's radius.
///
/// It follows its transform, but every move rebuilds the tiles under it: it is meant for things that stand.
class NavObstacle final : public Component, private TransformWatcher {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);

    static void Describe(TypeBuilder<NavObstacle>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTransformChanged() override;

    Vector3 _center = Vectors::Zero;
    float _radius = 0.5f;
    float _height = 2.0f;
};

}  // namespace engine
