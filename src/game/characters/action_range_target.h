#pragma once

#include "engine/scene/component.h"

#include <span>
#include <vector>

namespace game {

class ActionRange;

/// Something that an action range can reach. When its collider starts or stops touching a range's collider, it
/// registers with that range or leaves it.
///
/// Which of the two colliders is the trigger, and on which layers they meet, is up to the scene.
class ActionRangeTarget final : public engine::Component {
public:
    /// This target has entered a range, after the range has raised its own TargetEntered.
    engine::Event<ActionRange&, ActionRangeTarget&> TargetEntered;
    /// This target has left a range by a contact end or by the range switching off, after the range's TargetExited.
    /// Switching the target off raises only the ranges' events.
    engine::Event<ActionRange&, ActionRangeTarget&> TargetExited;

    /// In order of entry.
    std::span<const engine::Ref<ActionRange>> EnteredActionRanges() const { return _enteredActionRanges; }

    static void Describe(engine::TypeBuilder<ActionRangeTarget>& type);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    friend class ActionRange;

    void OnUnregisterTarget(ActionRange& range);

    std::vector<engine::Ref<ActionRange>> _enteredActionRanges;  // each at most once
};

}  // namespace game
