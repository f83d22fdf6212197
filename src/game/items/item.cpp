/*
 * Keeps an item's id and count as its data, and looks the shared kind up by that id when it is
 * first needed.
 */
#include "game/items/item.h"

#include "engine/data/type_builder.h"
#include "game/game_resources.h"
#include "game/items/item_data.h"

#include <algorithm>

namespace game {

using namespace engine;

void Item::Describe(TypeBuilder<Item>& type)
{
    type.Field("_dataId", &Item::_dataId);
    type.Field("_count", &Item::_count);
}

Item::Item(ItemData& data, int count) : _dataId(data.Id()), _data(data), _count(count) {}

ItemData* Item::Data() const
{
    // A failed lookup leaves this null, so the next call tries again.
    if (!_data)
        _data = GameResources::Instance().GetItemData(_dataId);
    return _data.Get();
}

void Item::SetCount(int count)
{
    _count = std::max(count, 0);
}

Sprite* Item::Icon() const
{
    return Ref(Data())->Icon();
}

}  // namespace game
