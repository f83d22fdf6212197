#include "engine/physics/trigger_contacts.h"

#include "engine/core/error.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_world.h"

#include <algorithm>
#include <span>
#include <tuple>

namespace engine {
namespace {

void Tell(const Ref<Collider>& receiver, const Ref<Collider>& other, bool isEnter)
{
    if (!receiver)
        return;
    receiver->GetObject().Notify([&](Component& component) {
        if (other && isEnter)
            component.OnTriggerEnter(*other);
        else if (other)
            component.OnTriggerExit(*other);
    });
}

}  // namespace

void TriggerContacts::Step()
{
    CollisionWorld& world = CollisionWorld::Current();
    _records.resize(world.Proxies().size());
    _changes.clear();
    // A trigger is collected in every step while it stays in the world, so its record always points into the last.
    std::swap(_overlaps, _lastOverlaps);
    _overlaps.clear();
    for (const Proxy& proxy : world.Proxies()) {
        if (proxy.Owner && proxy.IsTrigger)
            Collect(proxy, world);
    }

    // Exits come first, so that whoever steps from one area into the next is never in both.
    std::ranges::sort(_changes, {},
                      [](const Change& c) { return std::tuple(c.IsEnter, c.Trigger.Serial, c.Other.Serial); });
    for (const Change& change : _changes)
        Deliver(change, world);
}

void TriggerContacts::Collect(const Proxy& trigger, CollisionWorld& world)
{
    const Party self{trigger.Serial, trigger.Index};
    Record& record = _records[trigger.Index];
    if (std::exchange(record.Serial, trigger.Serial) != trigger.Serial) {
        record.FirstOverlap = 0;
        record.OverlapCount = 0;
    }
    const auto previous =
        std::span(_lastOverlaps)
            .subspan(static_cast<std::size_t>(record.FirstOverlap), static_cast<std::size_t>(record.OverlapCount));
    // The world does not change while it is collected, so an overlap still in it now is still in it below.
    const auto isInWorld = [&world](const Party& other) {
        return world.Proxies()[static_cast<std::size_t>(other.Index)].Serial == other.Serial;
    };

    // Marks the overlaps of the last step. Those that are not met again keep the mark, and have left.
    const std::uint64_t wasInside = ++_lastMark;
    for (const Party& other : previous) {
        if (isInWorld(other))
            _records[other.Index].Mark = wasInside;
    }

    record.FirstOverlap = Count(_overlaps);
    const LayerMask mask = trigger.IsPlaced ? Layers::CollisionMask(trigger.Layer) : LayerMask();
    world.Visit(trigger.Min, trigger.Max, mask, [&](const Proxy& other) {
        const bool isKeptByOther = other.IsTrigger && other.Serial < trigger.Serial;
        if (isKeptByOther || other.Object == trigger.Object || !Overlap(trigger.Shape, other.Shape))
            return;
        _overlaps.push_back({other.Serial, other.Index});
        if (std::exchange(_records[other.Index].Mark, 0) != wasInside)
            _changes.push_back({true, self, _overlaps.back()});
    });
    record.OverlapCount = Count(_overlaps) - record.FirstOverlap;

    for (const Party& other : previous) {
        if (isInWorld(other) && _records[other.Index].Mark == wasInside)
            _changes.push_back({false, self, other});
    }
}

void TriggerContacts::Deliver(const Change& change, const CollisionWorld& world)
{
    const Proxy& first = world.Proxies()[change.Trigger.Index];
    const Proxy& second = world.Proxies()[change.Other.Index];
    // An earlier hook has taken one of them out of the world, which ends its pairs in silence.
    if (first.Serial != change.Trigger.Serial || second.Serial != change.Other.Serial)
        return;

    const Ref<Collider> trigger = first.Owner;
    const Ref<Collider> other = second.Owner;
    Tell(trigger, other, change.IsEnter);
    Tell(other, trigger, change.IsEnter);
}

}  // namespace engine
