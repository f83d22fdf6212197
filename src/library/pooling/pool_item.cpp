/*
 * Forwards an item's requests to the pool and supplies the default hooks, which switch the object
 * on and off.
 */
#include "library/pooling/pool_item.h"

#include "library/pooling/pool.h"

namespace library {

PoolItem& PoolItem::Spawn()
{
    return Pool::Instance().Spawn(*this);
}

void PoolItem::Unspawn()
{
    // Checked first, so that an item returned after the pool has gone is left alone.
    if (Pool::HasInstance() && !IsDestroyed())
        Pool::Instance().Unspawn(*this);
}

void PoolItem::OnSpawn()
{
    GetObject().SetActive(true);
}

void PoolItem::OnUnspawn()
{
    GetObject().SetActive(false);
    GetTransform().SetParent(&Pool::Instance().GetTransform());
}

void PoolItem::OnDestroy()
{
    if (Pool::HasInstance())
        Pool::Instance().NotifyItemDestroyed(*this);
}

}  // namespace library
