#include "library/pooling/pool_item_preloader.h"

#include "engine/data/type_builder.h"
#include "library/pooling/pool.h"

namespace library {

using namespace engine;

void PoolItemPreloader::Item::Describe(TypeBuilder<Item>& type)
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
    Destroy(*this);
}

void PoolItemPreloader::Preload(const std::vector<Item>& items)
{
    for (const Item& item : items)
        Pool::Instance().Preload(*item.Original, item.Count, item.ForceActivate, item.MaxCumulation);
}

}  // namespace library
