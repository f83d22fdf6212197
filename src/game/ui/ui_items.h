#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace game {

class ItemData;
class UIItem;

/// The bar of counters: the coins, and one for each kind of slime ball held. It ignores every other item.
class UIItems final : public engine::Component {
public:
    UIItem& MoneyItem() const;

    /// Before the bar's first frame, `count` replaces the count instead.
    void Add(ItemData& data, int count);
    /// A slime ball's counter goes once it has counted down to 0.
    void Remove(ItemData& data, int count);
    /// Removes every counter but the coins'.
    void Clear();

    static void Describe(engine::TypeBuilder<UIItems>& type);

protected:
    void OnCreate() override;
    void OnFirstFrame() override { _isInitialized = true; }

private:
    struct Counter {
        engine::Ref<ItemData> Data;
        engine::Ref<UIItem> View;
    };

    static engine::Routine RemoveWhenSpent(engine::Ref<UIItems> bar, engine::Ref<UIItem> counter);

    UIItem* FindCounter(const ItemData& data) const;
    UIItem& MakeCounter(ItemData& data);

    engine::Ref<UIItem> _moneyItem;
    engine::Ref<UIItem> _slimeBallItemModel;
    std::vector<Counter> _uiItems;  // the copies of the model
    bool _isInitialized = false;
};

}  // namespace game
