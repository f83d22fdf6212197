/*
 * Turns the contacts of a box and a capsule into enter and leave calls on the damage volumes, so
 * that a collider counts as inside while it is in the box but not in the capsule. OnCreate puts a
 * listener on the object of either shape. A contact runs from there through ForgetEarlierUse to
 * the handler of its shape, which updates its own list, looks into the other shape's list and
 * forwards the outcome.
 */
#include "battle/hits/outer_rounded_corner_trigger.h"

#include "battle/battle_actor.h"
#include "battle/hits/character_area_hit.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

template <class Members>
bool Contains(const Members& set, const Collider& collider)
{
    return std::ranges::any_of(set, [&collider](const auto& member) { return member.Collider == &collider; });
}

// Erasing first keeps a repeated enter from listing a collider twice, and renews its active
// period. A leave without an entry changes nothing.
template <class Members>
void SetMember(Members& set, Collider& collider, bool isMember)
{
    std::erase_if(set, [&collider](const auto& member) { return member.Collider == &collider; });
    if (isMember)
        set.push_back({collider, collider.GetObject().ActivePeriod()});
}

// Looks at the direct parent alone: a collider on the actor's own object, or two levels below it,
// does not count.
bool IsOnChildOfActor(const Collider& collider)
{
    const Transform* parent = collider.GetTransform().Parent();
    return parent && parent->GetObject().GetComponent<BattleActor>();
}

}  // namespace

/// Reports the contacts of the collider on its object.
class OuterRoundedCornerTrigger::ColliderListener final : public Component {
public:
    using Handler = void (OuterRoundedCornerTrigger::*)(Collider& other, bool isInside);

    void ReportTo(OuterRoundedCornerTrigger& trigger, Handler handler)
    {
        _trigger = trigger;
        _handler = handler;
    }

protected:
    void OnTriggerEnter(Collider& other) override { Report(other, true); }
    void OnTriggerExit(Collider& other) override { Report(other, false); }

private:
    void Report(Collider& other, bool isInside) const
    {
        if (!_trigger || !IsOnChildOfActor(other))
            return;
        // Has to precede the handler: a stale capsule member would make OnBoxContact hold back a
        // genuine enter.
        _trigger->ForgetEarlierUse();
        (*_trigger.*_handler)(other, isInside);
    }

    Ref<OuterRoundedCornerTrigger> _trigger;
    Handler _handler = nullptr;
};

void OuterRoundedCornerTrigger::Describe(TypeBuilder<OuterRoundedCornerTrigger>& type)
{
    type.Field("_capsuleCollider", &OuterRoundedCornerTrigger::_capsuleCollider).Required();
    type.Field("_boxCollider", &OuterRoundedCornerTrigger::_boxCollider).Required();
}

void OuterRoundedCornerTrigger::OnCreate()
{
    _capsuleCollider->GetObject().AddComponent<ColliderListener>().ReportTo(
        *this, &OuterRoundedCornerTrigger::OnCapsuleContact);
    _boxCollider->GetObject().AddComponent<ColliderListener>().ReportTo(*this,
                                                                        &OuterRoundedCornerTrigger::OnBoxContact);
    // The shapes are switched on after both listeners have their handler, as a contact that came
    // earlier would be dropped.
    _capsuleCollider->SetEnabled(true);
    _boxCollider->SetEnabled(true);
    _characterAreaHits = GetComponents<CharacterAreaHit>();
}

void OuterRoundedCornerTrigger::OnBoxContact(Collider& other, bool isInside)
{
    SetMember(_boxEnteredCharacters, other, isInside);
    // An enter is held back while the capsule covers the collider. A leave goes out regardless, so
    // volumes can get a second one for a collider that the capsule had already taken out.
    if (!isInside || !Contains(_capsuleEnteredCharacters, other))
        Forward(other, isInside);
}

void OuterRoundedCornerTrigger::OnCapsuleContact(Collider& other, bool isInside)
{
    SetMember(_capsuleEnteredCharacters, other, isInside);
    // The capsule is the hole, so its contacts count in reverse. A collider that crosses the box
    // and the capsule gives enter at the box, leave at the capsule, enter on coming out of it, and
    // leave at the box's far side.
    if (Contains(_boxEnteredCharacters, other))
        Forward(other, !isInside);
}

// The period tells a reactivated object from one that stayed active: both are enabled, but the
// number stored on entry no longer matches.
bool OuterRoundedCornerTrigger::Member::IsGone() const
{
    return !Collider || !Collider->IsEnabled() || Collider->GetObject().ActivePeriod() != ActivePeriod;
}

// A deactivation reports no leaves. OnDisable would not do here: the trigger also works while it is disabled.
void OuterRoundedCornerTrigger::ForgetEarlierUse()
{
    if (_activePeriod != GetObject().ActivePeriod()) {
        _activePeriod = GetObject().ActivePeriod();
        _capsuleEnteredCharacters.clear();
        _boxEnteredCharacters.clear();
    }
    const auto isGone = [](const Member& member) { return member.IsGone(); };
    std::erase_if(_capsuleEnteredCharacters, isGone);
    std::erase_if(_boxEnteredCharacters, isGone);
}

void OuterRoundedCornerTrigger::Forward(Collider& other, bool isInside) const
{
    for (const Ref<CharacterAreaHit>& volume : _characterAreaHits) {
        if (!volume)
            continue;
        if (isInside)
            volume->OnColliderEnter(other);
        else
            volume->OnColliderExit(other);
    }
}

}  // namespace battle
