#pragma once

#include "library/pooling/pool_item.h"
#include "library/utils/singleton.h"

#include <functional>
#include <map>
#include <vector>

namespace library {

/// Makes and recycles the copies of every pooled original. Free copies are parked, inactive, under its object, and the
/// one freed last is used first.
class Pool final : public Singleton<Pool> {
public:
    /// A reused copy stays where its return left it; a new one is a root.
    template <std::derived_from<PoolItem> T>
    T& Spawn(T& original)
    {
        return static_cast<T&>(SpawnCopy(original, {.Reparents = false}));
    }

    /// A new copy takes the original's local values; a reused one is only re-parented.
    template <std::derived_from<PoolItem> T>
    T& Spawn(T& original, engine::Transform* parent, bool worldPositionStays = true)
    {
        return static_cast<T&>(SpawnCopy(original, {.Parent = parent, .WorldPositionStays = worldPositionStays}));
    }

    template <std::derived_from<PoolItem> T>
    T& Spawn(T& original, engine::Vector3 position, engine::Quaternion rotation, engine::Transform* parent = nullptr,
             bool worldPositionStays = true)
    {
        const Pose pose{position, rotation};
        return static_cast<T&>(
            SpawnCopy(original, {.Parent = parent, .WorldPositionStays = worldPositionStays, .WorldPose = &pose}));
    }

    /// Frees a copy. An original, or a copy of a destroyed one, is parked for DestroyAllUnspawnedOriginals instead.
    void Unspawn(PoolItem& instance);

    /// Makes `count` free copies, but with a `maxCumulation` above 0 no more than bring the free stock up to it.
    /// `forceActivate` spawns each for a moment, so that an inactive original's copies have had their first hooks.
    void Preload(PoolItem& original, int count, bool forceActivate = false, int maxCumulation = -1);
    /// True while a preloaded copy's spawn or unspawn hook runs.
    bool IsPreloading() const { return _isPreloadingCount > 0; }

    /// Calls `update` on the original, and then on all of its copies, spawned or free.
    template <std::derived_from<PoolItem> T, class Update>
    void ApplyUpdate(T& original, Update update)
    {
        update(original);
        for (const engine::Ref<PoolItem>& copy : CopiesOf(original)) {
            if (copy)
                update(static_cast<T&>(*copy));
        }
    }

    void DestroyAllCopies();
    /// Destroys the parked originals, and soon after the free copies of every destroyed original.
    void DestroyAllUnspawnedOriginals();

    /// In the order of their creation.
    std::vector<engine::Ref<PoolItem>> CopiesOf(const PoolItem& original) const;
    int FreeCount(const PoolItem& original) const;
    /// Over all originals.
    int CopyCount() const;
    int SpawnedCount() const;
    int UnspawnedOriginalCount() const { return static_cast<int>(_unspawnedOriginals.size()); }

private:
    friend class PoolItem;

    struct Entry {
        engine::Ref<PoolItem> Original;
        std::vector<engine::Ref<PoolItem>> Copies;
        std::vector<engine::Ref<PoolItem>> PooledItems;  ///< The free copies, as a stack.
    };

    struct Pose {
        engine::Vector3 Position;
        engine::Quaternion Rotation;
    };

    struct Destination {
        bool Reparents = true;
        engine::Transform* Parent = nullptr;
        bool WorldPositionStays = true;
        const Pose* WorldPose = nullptr;
    };

    Entry& EntryOf(PoolItem& original);
    PoolItem& SpawnCopy(PoolItem& original, const Destination& destination);
    PoolItem* TakeFreeCopy(PoolItem& original);
    PoolItem& MakeCopy(PoolItem& original, const Destination& destination);
    void PreloadOne(PoolItem& original, bool forceActivate);
    void NotifyItemDestroyed(const PoolItem& item);
    void PurgeDestroyedOriginals();

    // By the original's instance id. Hooks re-enter the pool, so an entry is looked up again after each call out.
    std::map<int, Entry> _table;
    std::vector<engine::Ref<engine::SceneObject>> _unspawnedOriginals;
    int _isPreloadingCount = 0;
};

}  // namespace library
