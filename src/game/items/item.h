#pragma once

#include "engine/core/ref.h"
#include "engine/data/type_info.h"

#include <string>

namespace engine {
class Sprite;
}  // namespace engine

namespace game {

class ItemData;

/// A holding, as a counter sees it.
class IItem {
public:
    virtual ~IItem() = default;

    virtual int Count() const = 0;
    virtual void SetCount(int count) = 0;
    /// A negative count marks a holding that is not counted.
    virtual bool IsStackable() const { return Count() >= 0; }
    virtual engine::Sprite* Icon() const = 0;
};

/// So many units of one kind of item. It is stored as the kind's id and the count.
class Item final : public IItem {
public:
    Item() = default;
    Item(ItemData& data, int count);

    /// Null while the game's resources know no item of this id.
    ItemData* Data() const;

    int Count() const override { return _count; }
    /// Never stores less than 0.
    void SetCount(int count) override;
    engine::Sprite* Icon() const override;

    static void Describe(engine::TypeBuilder<Item>& type);

private:
    std::string _dataId;
    mutable engine::Ref<ItemData> _data;
    int _count = 0;
};

}  // namespace game
