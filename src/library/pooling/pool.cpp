/*
 * Hands out copies of pooled originals and takes them back for reuse. A spawn pops a free copy
 * from the original's stack, or instantiates one if none is usable, places it and then runs its
 * spawn hook; an unspawn runs the opposite hook and pushes the copy back. The table keeps, for
 * each original, the known copies and the free ones among them. Copies destroyed while free are
 * dropped only when a spawn meets them.
 */
#include "library/pooling/pool.h"

#include "engine/core/error.h"
#include "engine/core/frame_costs.h"
#include "engine/core/scope_exit.h"
#include "engine/routines/post.h"
#include "library/extenders/number_extenders.h"

#include <ranges>

namespace library {

using namespace engine;

namespace {

template <std::ranges::range Items>
void DestroyObjects(const Items& items)
{
    for (const Ref<PoolItem>& item : items) {
        if (item)
            Destroy(item->GetObject());
    }
}

}  // namespace

void Pool::Unspawn(PoolItem& instance)
{
    // Also true for a copy whose original has been destroyed: its reference no longer resolves, so
    // there is no stack to return it to.
    if (!instance._original) {
        instance.OnUnspawn();
        std::erase_if(_unspawnedOriginals, [](const Ref<SceneObject>& object) { return !object; });
        _unspawnedOriginals.emplace_back(instance.GetObject());
        return;
    }
    if (instance._isUnspawned)
        return;

    // Set before the hook, so that a hook that unspawns the same copy again returns at the check
    // above.
    instance._isUnspawned = true;
    instance.OnUnspawn();
    if (const auto entry = _table.find(instance._original.InstanceId()); entry != _table.end())
        entry->second.PooledItems.emplace_back(instance);
}

void Pool::Preload(PoolItem& original, int count, bool forceActivate, int maxCumulation)
{
    const int freeCount = Count(EntryOf(original).PooledItems);
    // With a count of 5, a limit of 8 and 6 free copies, 2 are made. A stock already over the
    // limit gives a negative count, and the loop does not run.
    if (maxCumulation > 0)
        count = RangeMax(count, maxCumulation - freeCount);
    for (int i = 0; i < count; ++i)
        PreloadOne(original, forceActivate);
}

void Pool::DestroyAllCopies()
{
    for (const auto& [id, entry] : _table)
        DestroyObjects(entry.Copies);
    _table.clear();
}

void Pool::DestroyAllUnspawnedOriginals()
{
    for (const Ref<SceneObject>& object : _unspawnedOriginals) {
        if (object)
            Destroy(*object);
    }
    _unspawnedOriginals.clear();
    // The purge recognises a destroyed original by its empty reference, so it is posted to run
    // after this call instead of within it.
    Post(*this, [this] { PurgeDestroyedOriginals(); });
}

// Returns the list by value, so that ApplyUpdate can go through it while its callback spawns or
// unspawns copies.
std::vector<Ref<PoolItem>> Pool::CopiesOf(const PoolItem& original) const
{
    const auto entry = _table.find(original.InstanceId());
    return entry != _table.end() ? entry->second.Copies : std::vector<Ref<PoolItem>>();
}

int Pool::FreeCount(const PoolItem& original) const
{
    const auto entry = _table.find(original.InstanceId());
    return entry != _table.end() ? Count(entry->second.PooledItems) : 0;
}

int Pool::CopyCount() const
{
    int count = 0;
    for (const auto& [id, entry] : _table)
        count += Count(entry.Copies);
    return count;
}

int Pool::SpawnedCount() const
{
    int count = CopyCount();
    for (const auto& [id, entry] : _table)
        count -= Count(entry.PooledItems);
    return count;
}

// Creates the entry on first use. The reference stays valid as other originals are added, but not
// once this entry is erased.
Pool::Entry& Pool::EntryOf(PoolItem& original)
{
    Entry& entry = _table[original.InstanceId()];
    entry.Original = original;
    return entry;
}

PoolItem& Pool::SpawnCopy(PoolItem& original, const Destination& destination)
{
    PoolItem* copy = TakeFreeCopy(original);
    if (copy) {
        // The parent comes first, because a change of parent that keeps local values would move a
        // world pose set before it.
        if (destination.Reparents)
            copy->GetTransform().SetParent(destination.Parent, destination.WorldPositionStays);
        if (const Pose* pose = destination.WorldPose)
            copy->GetTransform().SetPositionAndRotation(pose->Position, pose->Rotation);
    } else {
        copy = &MakeCopy(original, destination);
    }
    // The hook runs after placement, so by default the object becomes active where it is wanted.
    copy->OnSpawn();
    copy->_isUnspawned = false;
    return *copy;
}

PoolItem* Pool::TakeFreeCopy(PoolItem& original)
{
    Entry& entry = EntryOf(original);
    while (!entry.PooledItems.empty()) {
        const Ref<PoolItem> copy = entry.PooledItems.back();
        entry.PooledItems.pop_back();
        // A free copy may have been destroyed, or marked for it, while parked. It is then
        // forgotten in both lists and the next one is tried.
        if (copy && !copy->GetObject().IsDoomed())
            return copy.Get();
        std::erase(entry.Copies, copy);
    }
    return nullptr;
}

PoolItem& Pool::MakeCopy(PoolItem& original, const Destination& destination)
{
    const FrameCosts::Measure growing(FrameCost::PoolGrowth);
    const Pose* pose = destination.WorldPose;
    PoolItem& copy = pose ? Instantiate(original, pose->Position, pose->Rotation, destination.Parent)
                          : Instantiate(original, destination.Parent);
    copy._original = original;
    // The entry is looked up only now, since hooks that ran during instantiation may have changed
    // the table.
    EntryOf(original).Copies.emplace_back(copy);
    return copy;
}

void Pool::PreloadOne(PoolItem& original, bool forceActivate)
{
    // An active original's copy wakes here, deliberately before it counts as preloading.
    PoolItem& copy = Instantiate(original, &GetTransform(), true);
    copy._original = original;
    copy._isUnspawned = true;
    {
        // A counter and not a flag, because a hook may itself preload. The scope exit lowers it
        // even if a hook throws.
        ++_isPreloadingCount;
        const ScopeExit done([this] { --_isPreloadingCount; });
        if (forceActivate)
            copy.OnSpawn();
        copy.OnUnspawn();
    }
    // Listed only after the hooks, so that a spawn from within them cannot take this copy half
    // prepared.
    Entry& entry = EntryOf(original);
    entry.Copies.emplace_back(copy);
    entry.PooledItems.emplace_back(copy);
}

void Pool::NotifyItemDestroyed(const PoolItem& item)
{
    // A free copy is in both lists, and TakeFreeCopy removes it from them later.
    if (item._isUnspawned)
        return;
    if (const auto entry = _table.find(item._original.InstanceId()); entry != _table.end())
        std::erase(entry->second.Copies, &item);
}

void Pool::PurgeDestroyedOriginals()
{
    // Spawned copies of a destroyed original live on without an entry, and Unspawn later parks
    // them with the originals.
    std::erase_if(_table, [](const auto& pair) {
        const Entry& entry = pair.second;
        if (!entry.Original)
            DestroyObjects(entry.PooledItems | std::views::reverse);  // from the top of the stack
        return !entry.Original;
    });
}

}  // namespace library
