#pragma once

#include "engine/scene/component.h"

namespace library {

/// The base of every object that the Pool recycles. An item is an original until the pool makes it as a copy.
class PoolItem : public engine::Component {
public:
    /// True while the item is a free copy.
    bool IsUnspawned() const { return _isUnspawned; }
    /// A copy whose original has been destroyed is still a copy.
    bool IsOriginal() const { return !_original.IsSet(); }
    engine::Ref<PoolItem> Original() const { return _original; }
    bool IsOriginalOf(const PoolItem& item) const { return item._original == this; }

    /// A copy of this item from the pool.
    PoolItem& Spawn();
    /// Returns this item to the pool. Does nothing when there is no pool or the item is destroyed.
    void Unspawn();

protected:
    /// Activates the object.
    virtual void OnSpawn();
    /// Deactivates the object and parks it under the pool.
    virtual void OnUnspawn();
    /// An override calls this too.
    void OnDestroy() override;

private:
    friend class Pool;

    engine::Ref<PoolItem> _original;
    bool _isUnspawned = false;
};

/// The pooled base of types whose data holds polymorphic records.
class SerializedPoolItem : public PoolItem {};

}  // namespace library
