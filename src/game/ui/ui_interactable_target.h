#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {
class Renderer;
}

namespace battle {
class BattleActor;
}

namespace game {

class Interactable;

/// A world-space marker over an interactable, which follows it smoothly and shows by its colour whether the player
/// attacks. Whoever decides what is marked writes Target and IsAttacking; nothing here chooses.
///
/// At creation it moves under the HUD's world-space parent, keeping its place. It hides while it has no target, and
/// once the battle actor of its target has died or the target has been destroyed.
class UIInteractableTarget final : public engine::Component {
public:
    /// The smooth time of the follow, just after a change from one target to another.
    static constexpr float GlideTime = 0.075f;  // seconds
    /// After a change of target, the glide lasts this long, then tightens over as long again, until the marker stands
    /// on the target in every frame.
    static constexpr float GlideDuration = 1.0f;  // seconds

    Interactable* Target() const;
    /// None hides the marker. Writing the same target again changes nothing, and one whose battle actor has died is
    /// refused. The first target after none is reached at once; any other is glided to.
    void SetTarget(Interactable* target);
    /// The battle actor on the target's own object, if it has one; it stays after that actor's death hid the marker.
    battle::BattleActor* TargetActor() const;

    /// Colours the marker's own material; others that share the material keep their colour. Only for a marker that
    /// has been shown: the resting colour is read from the material when the marker is first active.
    void SetAttacking(bool attacking);

    static void Describe(engine::TypeBuilder<UIInteractableTarget>& type);

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void Hide();

    engine::Ref<engine::Renderer> _renderer;
    engine::Color _attackColor = engine::Colors::Red;
    engine::Color _restColor;  // the shared material's, at creation
    engine::Ref<Interactable> _target;
    engine::Ref<battle::BattleActor> _targetActor;
    engine::Vector3 _smoothPositionVelocity{0.0f};
    float _targetSetTime = engine::Infinity;  // of the last change between two targets; infinity after one from none
};

}  // namespace game
