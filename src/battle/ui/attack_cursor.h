#pragma once

#include "engine/scene/component.h"

namespace battle {

class BattleActor;
class TiledCircleCursor;

/// Marks the target of an attack with a spinning ring and four arrows. It shows while it has a target.
///
/// It does not watch the target: whoever sets one clears it. Its parent, if any, has to be at the origin.
class AttackCursor final : public engine::Component {
public:
    float Radius() const;
    /// The arrows are shown.
    bool Manual() const { return _manualArrowsObject->IsActiveSelf(); }
    void SetManual(bool manual) { _manualArrowsObject->SetActive(manual); }
    void SetTarget(BattleActor* target);

    static void Describe(engine::TypeBuilder<AttackCursor>& type);

protected:
    void OnLateFrame() override;
    void OnDestroy() override { SetTarget(nullptr); }

private:
    void SetRadius(float radius);

    engine::Ref<TiledCircleCursor> _manualAttackCursor;
    engine::Ref<TiledCircleCursor> _manualAttackCursorGlow;
    engine::Ref<engine::Transform> _arrowTopTransform;
    engine::Ref<engine::Transform> _arrowRightTransform;
    engine::Ref<engine::Transform> _arrowBottomTransform;
    engine::Ref<engine::Transform> _arrowLeftTransform;
    engine::Ref<engine::SceneObject> _manualArrowsObject;

    engine::Ref<BattleActor> _target;
};

}  // namespace battle
