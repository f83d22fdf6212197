#pragma once

#include "game/interactable/interactable.h"

#include <vector>

namespace battle {
class BattleAction;
class BattleActor;
enum class ActionStep;
}  // namespace battle

namespace game {

class ActionRange;
class ActionRangeTarget;

/// Something that the player character attacks by standing near it.
///
/// While it is the character's current interactable, the character's action range is switched on, and the character
/// repeats its first action, each time an action of its ends, for as long as any battle-hit target stands in the range:
/// an action-range target on or under any battle-hit interactable. The hits that damage volumes land on the object go
/// to ApplyHit. A subclass says what a hit does, and switches IsHittable off once the object can take no more.
class BattleHitInteractable : public Interactable {
public:
    /// Added to the object of the action-range target at creation, and hands each damage volume that enters its
    /// colliders to the owner.
    class HitTrigger final : public engine::Component {
    public:
        BattleHitInteractable* MainScript() const { return _mainScript.Get(); }
        void SetMainScript(BattleHitInteractable* mainScript) { _mainScript = mainScript; }

        static void Describe(engine::TypeBuilder<HitTrigger>& type);

    protected:
        void OnTriggerEnter(engine::Collider& other) override;

    private:
        engine::Ref<BattleHitInteractable> _mainScript;
    };

    /// Whether action ranges and damage volumes can meet the object. Switching it off makes the object leave every
    /// range that holds it, so the repetition stops.
    bool IsHittable() const;
    void SetHittable(bool hittable);

    void OnBeginInteract(GameCharacter& character) override;
    void OnEndInteract(GameCharacter& character) override;

    /// What one hit does: called once each time a damage volume of any team enters the object, with its source, which
    /// may be null.
    virtual void ApplyHit(battle::BattleActor* source) = 0;

    static void Describe(engine::TypeBuilder<BattleHitInteractable>& type);

protected:
    void OnCreate() override;

private:
    /// The battle-hit targets that one range holds now.
    struct RangeTargets {
        engine::Ref<ActionRange> Range;
        std::vector<engine::Ref<ActionRangeTarget>> Targets;  // never empty
    };

    void ActionTargetEntered(ActionRange& sender, ActionRangeTarget& rangeTarget);
    void ActionTargetExited(ActionRange& sender, ActionRangeTarget& rangeTarget);
    void CharacterActionStepChanged(battle::BattleActor& character, battle::BattleAction& action,
                                    battle::ActionStep previousStep);

    engine::Ref<engine::Collider> _actionRangeCollider;
    engine::Ref<ActionRangeTarget> _actionRangeTarget;
    // A range can report a target leaving that it never reported entering, for one that touches it with two colliders:
    // remembering whom each range counted keeps such an exit from stopping the attack while another target stands.
    std::vector<RangeTargets> _targetCounts;
};

}  // namespace game
