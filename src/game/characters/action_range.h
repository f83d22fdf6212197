#pragma once

#include "engine/scene/component.h"

#include <span>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class ActionRangeTarget;

/// The reach of a character's actions: a collider volume that lists the targets standing in it.
///
/// It sits on a child of the character, beside its collider. The targets do the detecting and register themselves; a
/// range only keeps the list and tells its subscribers. While it is switched off its collider is off too, and it holds
/// no target.
class ActionRange final : public engine::Component {
public:
    /// A target has registered, in the contact step that found it.
    engine::Event<ActionRange&, ActionRangeTarget&> TargetEntered;
    /// A target has unregistered. It may come without a matching entry, for a target that touches the range with a
    /// second collider, so a subscriber must not count on the pairing.
    engine::Event<ActionRange&, ActionRangeTarget&> TargetExited;

    /// In order of registration.
    std::span<const engine::Ref<ActionRangeTarget>> Targets() const { return _targets; }

    /// The range whose collider this is, from its creation to its destruction; null for any other collider.
    static ActionRange* TryGetFrom(const engine::Collider& collider);
    bool IsSelf(const engine::Collider& other) const;

    static void Describe(engine::TypeBuilder<ActionRange>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ActionRangeTarget;

    /// No duplicate test: the target's own set keeps it from registering twice.
    void RegisterTarget(ActionRangeTarget* target);
    /// Raises TargetExited even when the target was not listed.
    void UnregisterTarget(ActionRangeTarget* target);

    std::vector<engine::Ref<ActionRangeTarget>> _targets;
    engine::Ref<engine::Collider> _collider;
};

}  // namespace game
