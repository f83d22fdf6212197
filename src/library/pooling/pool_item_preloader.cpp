/*
 * Passes two configured lists to the pool on the first frame and then destroys the component. The
 * lists differ only in the item type they refer to, and share one template for their description
 * and one for the preloading.
 */
#include "library/pooling/pool_item_preloader.h"

#include "engine/data/type_builder.h"
#include "library/pooling/pool.h"

namespace library {

using namespace engine;

template <std::derived_from<PoolItem> T>
void PoolItemPreloader::Item<T>::Describe(TypeBuilder<Item>& type)
{
    type.Field("Original", &Item::Original).Required();
    type.Field("Count", &Item::Count);
    type.Field("ForceActivate", &Item::ForceActivate);
    type.Field("MaxCumulation", &Item::MaxCumulation);
}

void PoolItemPreloader::Describe(TypeBuilder<PoolItemPreloader>& type)
{
    type.Field("_items", &PoolItemPreloader::_items);
    type.Field("_serializedItems", &PoolItemPreloader::_serializedItems);
}

void PoolItemPreloader::OnFirstFrame()
{
    if (Pool::HasInstance()) {
        Preload(_items);
        Preload(_serializedItems);
    }
    // Destroys only this component, not its object, and does so even when there was no pool.
    Destroy(*this);
}

template <class T>
void PoolItemPreloader::Preload(const std::vector<Item<T>>& items)
{
    for (const Item<T>& item : items)
        Pool::Instance().Preload(*item.Original, item.Count, item.ForceActivate, item.MaxCumulation);
}

}  // namespace library
