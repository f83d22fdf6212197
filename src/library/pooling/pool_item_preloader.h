#pragma once

#include "library/pooling/pool_item.h"

#include <vector>

namespace library {

/// Preloads its lists at the first frame, if a pool exists by then, and removes itself.
class PoolItemPreloader final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<PoolItemPreloader>& type);

protected:
    void OnFirstFrame() override;

private:
    /// The arguments of Pool::Preload.
    template <std::derived_from<PoolItem> T>
    struct Item {
        engine::Ref<T> Original;
        int Count = 0;
        bool ForceActivate = false;
        int MaxCumulation = -1;

        static void Describe(engine::TypeBuilder<Item>& type);
    };

    template <class T>
    static void Preload(const std::vector<Item<T>>& items);

    std::vector<Item<PoolItem>> _items;
    std::vector<Item<SerializedPoolItem>> _serializedItems;
};

}  // namespace library
