#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Lets paths cross from one point of the mesh to another while it is enabled; such a path has a corner at each end.
///
/// Each end must lie within an agent's radius of the mesh, and the two in the same tile or in neighbouring ones.
class OffMeshLink final : public Component {
public:
    static constexpr int ExecutionOrder = EngineOrder;

    /// Null for an end that is unset or destroyed; the link then joins nothing.
    Transform* Start() const { return _start.Get(); }
    Transform* End() const { return _end.Get(); }
    void SetEnds(Transform* start, Transform* end);
    bool IsTwoWay() const { return _isTwoWay; }
    void SetTwoWay(bool twoWay);
    /// The area that filters take the link for.
    int Area() const { return _areaIndex; }

    static void Describe(TypeBuilder<OffMeshLink>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Transform> _start;
    Ref<Transform> _end;
    bool _isTwoWay = true;
    std::string _area;  // the first area when empty
    int _areaIndex = 0;
};

}  // namespace engine
