/*
 * Keeps the list of targets inside a range and finds a range from its collider. OnCreate enters
 * the range under its collider's instance id in a map held per engine, TryGetFrom looks it up
 * there when a target reports a contact, and OnDestroy takes it out. Targets call RegisterTarget
 * and UnregisterTarget; when the range is disabled, it is the range that makes its targets leave.
 */
#include "game/characters/action_range.h"

#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "game/characters/action_range_target.h"

#include <algorithm>
#include <unordered_map>

namespace game {

using namespace engine;

namespace {

struct RangesByCollider {
    std::unordered_map<int, Ref<ActionRange>> ByInstanceId;  // of the collider
};

std::unordered_map<int, Ref<ActionRange>>& ColliderToActionRanges()
{
    return PerEngine<RangesByCollider>().ByInstanceId;
}

}  // namespace

void ActionRange::Describe(TypeBuilder<ActionRange>& type)
{
    type.Expects<Collider>();
}

ActionRange* ActionRange::TryGetFrom(const Collider& collider)
{
    const auto& ranges = ColliderToActionRanges();
    const auto entry = ranges.find(collider.InstanceId());
    return entry != ranges.end() ? entry->second.Get() : nullptr;
}

bool ActionRange::IsSelf(const Collider& other) const
{
    return _collider && _collider == &other;
}

void ActionRange::OnCreate()
{
    _collider = RequireComponent<Collider>();
    // A range that starts switched off meets nothing until it is switched on.
    _collider->SetEnabled(IsEnabled());
    // try_emplace leaves an existing entry alone, so TryGetFrom goes on returning the first range
    // on a collider.
    const auto [entry, isNew] = ColliderToActionRanges().try_emplace(_collider->InstanceId(), *this);
    if (!isNew)
        Fail("{}: the collider already belongs to another ActionRange", GetObject().Path());
}

void ActionRange::OnEnable()
{
    _collider->SetEnabled(true);
}

void ActionRange::OnDisable()
{
    // Every target leaves, last first, with both exit events, before the collider goes off.
    const std::vector<Ref<ActionRangeTarget>> targets = _targets;
    // Works on the copy, because OnUnregisterTarget calls back into UnregisterTarget, which erases
    // from _targets.
    for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
        if (*target)
            (*target)->OnUnregisterTarget(*this);
    }
    // Destroyed targets were skipped above and would otherwise stay listed.
    std::erase_if(_targets, [](const Ref<ActionRangeTarget>& target) { return !target; });
    if (_collider)
        _collider->SetEnabled(false);
}

void ActionRange::OnDestroy()
{
    auto& ranges = ColliderToActionRanges();
    const auto entry = ranges.find(_collider.InstanceId());
    // The entry may belong to another range that was first on the collider, and must then stay.
    if (entry != ranges.end() && entry->second == this)
        ranges.erase(entry);
}

void ActionRange::RegisterTarget(ActionRangeTarget* target)
{
    if (!target)
        return;
    _targets.emplace_back(target);
    TargetEntered.Raise(*this, *target);
}

void ActionRange::UnregisterTarget(ActionRangeTarget* target)
{
    if (!target)
        return;
    const auto listed = std::ranges::find(_targets, Ref(target));
    if (listed != _targets.end())
        _targets.erase(listed);
    // The target is already off the list, so a subscriber that reads Targets no longer finds it.
    TargetExited.Raise(*this, *target);
}

}  // namespace game
