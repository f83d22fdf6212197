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
    struct Item {
        engine::Ref<PoolItem> Original;
        int Count = 0;
        bool ForceActivate = false;
        int MaxCumulation = -1;

        static void Describe(engine::TypeBuilder<Item>& type);
    };

    static void Preload(const std::vector<Item>& items);

    std::vector<Item> _items;
    std::vector<Item> _serializedItems;
};

}  // namespace library
