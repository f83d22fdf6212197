/*
 * Makes a character attack repeatedly while battle-hit targets stand in its action range.
 * Beginning an interaction switches the range on and listens to it. The first target to enter
 * starts the character's first action and subscribes to its step changes, and each change to None
 * starts that action again. The last target's exit drops the subscription, which ends the loop.
 * Hits arrive by a separate path, from the trigger on the target's object to ApplyHit.
 */
#include "game/interactable/battle_hit_interactable.h"

#include "battle/actions/battle_action.h"
#include "battle/battle_actor.h"
#include "battle/hits/character_area_hit.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "game/characters/action_range.h"
#include "game/characters/action_range_target.h"
#include "game/characters/game_character.h"

#include <algorithm>

namespace game {

using namespace engine;
using battle::ActionStep;
using battle::BattleActor;

namespace {

/// A range reports its exits while it is being switched off, so the search takes inactive objects too.
BattleActor* CharacterOf(const ActionRange& range)
{
    return range.GetComponentInParent<BattleActor>(Search::IncludeInactive);
}

void ExecuteFirstAction(BattleActor& character)
{
    const auto& actions = character.Stats().Actions();
    if (actions.empty())
        Fail("{} attacks battle-hit interactables with its first action, and has none", character.GetObject().Path());
    character.ExecuteAction(*actions.front());
}

}  // namespace

void BattleHitInteractable::HitTrigger::Describe(TypeBuilder<HitTrigger>& type)
{
    type.Field("MainScript", &HitTrigger::_mainScript);
}

void BattleHitInteractable::HitTrigger::OnTriggerEnter(Collider& other)
{
    // Only a damage volume on the entering collider's own object counts, whatever its team, once each entry.
    if (const auto* hit = other.GetComponent<battle::CharacterAreaHit>(); hit && _mainScript)
        _mainScript->ApplyHit(hit->Source());
}

void BattleHitInteractable::Describe(TypeBuilder<BattleHitInteractable>& type)
{
    type.Base<Interactable>();
    type.Field("_actionRangeCollider", &BattleHitInteractable::_actionRangeCollider).Required();
    type.Field("_actionRangeTarget", &BattleHitInteractable::_actionRangeTarget).Required();
}

bool BattleHitInteractable::IsHittable() const
{
    // SetHittable switches the collider and the target together, so the collider answers for both.
    return _actionRangeCollider->IsEnabled();
}

void BattleHitInteractable::SetHittable(bool hittable)
{
    _actionRangeTarget->SetEnabled(hittable);
    _actionRangeCollider->SetEnabled(hittable);
}

void BattleHitInteractable::OnCreate()
{
    Interactable::OnCreate();
    SceneObject& targetObject = _actionRangeTarget->GetObject();
    // A copy of a live interactable brings its hit trigger along, already pointed at the copy.
    for (const Ref<HitTrigger>& trigger : targetObject.GetComponents<HitTrigger>()) {
        // A trigger that belongs to another interactable on the same object does not count, and
        // this one then adds its own.
        if (trigger->MainScript() == this)
            return;
    }
    targetObject.AddComponent<HitTrigger>().SetMainScript(this);
}

void BattleHitInteractable::OnBeginInteract(GameCharacter& character)
{
    ActionRange* range = character.GetActionRange();
    // A character without an action range can still interact, but does not attack.
    if (!range)
        return;
    range->GetObject().SetActive(true);
    range->TargetEntered.Add(*this, &BattleHitInteractable::ActionTargetEntered);
    range->TargetExited.Add(*this, &BattleHitInteractable::ActionTargetExited);
}

void BattleHitInteractable::OnEndInteract(GameCharacter& character)
{
    ActionRange* range = character.GetActionRange();
    if (!range)
        return;
    // Switched off while still listened to, the range reports every target leaving, and so the attack stops.
    range->GetObject().SetActive(false);
    range->TargetEntered.Remove(*this, &BattleHitInteractable::ActionTargetEntered);
    range->TargetExited.Remove(*this, &BattleHitInteractable::ActionTargetExited);
}

void BattleHitInteractable::ActionTargetEntered(ActionRange& sender, ActionRangeTarget& rangeTarget)
{
    // The target of any battle-hit interactable counts, not only this one's.
    if (!rangeTarget.GetComponentInParent<BattleHitInteractable>(Search::IncludeInactive))
        return;

    // Targets are kept per range, so characters with ranges of their own start and stop
    // independently.
    auto entry = std::ranges::find(_targetCounts, Ref(sender), &RangeTargets::Range);
    if (entry == _targetCounts.end())
        entry = _targetCounts.insert(entry, {sender, {}});
    if (std::ranges::find(entry->Targets, Ref(rangeTarget)) != entry->Targets.end())
        return;
    entry->Targets.emplace_back(rangeTarget);
    // Only the first target starts the attack. Going on for a second one would restart the action
    // and subscribe again.
    if (entry->Targets.size() > 1)
        return;

    BattleActor* character = CharacterOf(sender);
    if (!character)
        Fail("The action range {} lies on no battle actor, which could attack", sender.GetObject().Path());
    // Subscribing comes after the start, so step changes raised within this first call do not
    // reach the handler.
    ExecuteFirstAction(*character);
    character->ActionStepChanged.Add(*this, &BattleHitInteractable::CharacterActionStepChanged);
}

void BattleHitInteractable::ActionTargetExited(ActionRange& sender, ActionRangeTarget& rangeTarget)
{
    const auto entry = std::ranges::find(_targetCounts, Ref(sender), &RangeTargets::Range);
    // The tests run in order: an unknown range, a target that was never counted, a range that
    // still holds others. With A and B held, A's exit erases A and returns because B remains; a
    // repeated exit of A erases nothing and returns too; B's exit goes on to end the attack.
    if (entry == _targetCounts.end() || std::erase(entry->Targets, Ref(rangeTarget)) == 0 || !entry->Targets.empty())
        return;

    _targetCounts.erase(entry);
    // Unlike on entry, a missing actor is no failure here, as there is nothing to unsubscribe
    // from.
    if (BattleActor* character = CharacterOf(sender))
        character->ActionStepChanged.Remove(*this, &BattleHitInteractable::CharacterActionStepChanged);
}

void BattleHitInteractable::CharacterActionStepChanged(BattleActor& character, battle::BattleAction& action,
                                                       ActionStep /*previousStep*/)
{
    if (action.Step() == ActionStep::None)
        ExecuteFirstAction(character);
}

}  // namespace game
