#pragma once

#include "engine/scene/component.h"

namespace library {

/// A hole in the ground that flyers pass over. Walkers see only its obstacle object, and flyers only its ground object.
class NavigationNavMeshPit final : public engine::Component {
public:
    engine::Ref<engine::Transform> GroundTransform() const { return _groundTransform; }
    engine::Ref<engine::Transform> ObstacleTransform() const { return _obstacleTransform; }

    static void Describe(engine::TypeBuilder<NavigationNavMeshPit>& type);

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Transform> _groundTransform;  // carries a box collider
    engine::Ref<engine::Transform> _obstacleTransform;
};

}  // namespace library
