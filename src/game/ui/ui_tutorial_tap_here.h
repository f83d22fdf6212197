#pragma once

#include "engine/scene/component.h"

namespace game {

/// A marker that stands on the newest of the targets registered with it, and is switched off when none is left.
///
/// It copies a target's world position once, so the two belong on the same canvas.
class UITutorialTapHere final : public engine::Component {
public:
    /// Hides only the drawing, apart from everything else here.
    bool IsHidden() const;
    void SetHidden(bool hidden);

    engine::Transform* CurrentTarget() const { return _currentTarget.Get(); }
    void SetCurrentTarget(engine::Transform* target);

    void RegisterTarget(engine::Transform& target);
    void UnregisterTarget(engine::Transform& target);
    void ClearTutorialTapHere();
    /// Keeps the targets. Without any, the marker stays off.
    void Show(bool show) { GetObject().SetActive(show && !_targets.empty()); }

    static void Describe(engine::TypeBuilder<UITutorialTapHere>& type);

private:
    std::vector<engine::Ref<engine::Transform>> _targets;  // oldest first
    engine::Ref<engine::Transform> _currentTarget;
};

}  // namespace game
