#pragma once

#include "engine/scene/component.h"

namespace engine {
class OffMeshLink;
}

namespace library {

/// Keeps a character that is crossing an off-mesh link from turning back when its path is planned again.
///
/// It sits beside the link, with a trigger capsule that covers the crossing.
class NavigationOffMeshLink final : public engine::Component {
public:
    /// The corner to steer at: the link's near end, or the next one for a character between the two ends. It lies past
    /// the path's end when no corner is at the link.
    int GetNextCornerIndex(std::span<const engine::Vector3> corners, engine::Vector3 position) const;

    static void Describe(engine::TypeBuilder<NavigationOffMeshLink>& type);

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool IsConnected() const;

    engine::Ref<engine::OffMeshLink> _offMeshLink;
};

}  // namespace library
