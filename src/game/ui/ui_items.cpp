/*
 * Keeps the bar of counters: a fixed one for money, and one per kind of slime ball, cloned from a
 * hidden model when first added. Adding and removing both find the counter by its item data and
 * leave the animation to the counter. A slime ball counter that reaches zero is destroyed by a
 * routine once its number has finished running.
 */
#include "game/ui/ui_items.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "game/game.h"
#include "game/game_resources.h"
#include "game/items/item.h"
#include "game/items/item_data.h"
#include "game/ui/ui_item.h"

#include <algorithm>

namespace game {

using namespace engine;

void UIItems::Describe(TypeBuilder<UIItems>& type)
{
    type.Field("_moneyItem", &UIItems::_moneyItem).Required();
    type.Field("_slimeBallItemModel", &UIItems::_slimeBallItemModel).Required();
}

UIItem& UIItems::MoneyItem() const
{
    return *_moneyItem;
}

void UIItems::Add(ItemData& data, int count)
{
    UIItem* counter = FindCounter(data);
    // Only slime balls get a counter on demand; other data without one is passed over silently.
    if (!counter && data.Type() == ItemDataType::SlimeBall)
        counter = &MakeCounter(data);
    // Adds to the old count, so 5 and 3 give 8; the branch below replaces it, giving 3.
    if (counter && _isInitialized)
        counter->SetCount(TruncateToInt(static_cast<double>(counter->Count()) + count));
    else if (counter)
        counter->SetCountInstant(count);
}

void UIItems::Remove(ItemData& data, int count)
{
    const bool isSlimeBall = data.Type() == ItemDataType::SlimeBall;
    UIItem* counter = FindCounter(data);
    if (!counter) {
        if (isSlimeBall)
            Log::Warning("No item {} to be removed", data.Id());
        return;
    }

    // The counter stops at 0, so taking 8 from 5 leaves none. Its true count changes at once,
    // which is why the next line can test it while the number still runs.
    counter->SetCount(TruncateToInt(static_cast<double>(counter->Count()) - count));
    if (counter->Count() == 0 && isSlimeBall && _moneyItem != counter)
        Routines::Start(RemoveWhenSpent(*this, counter));
}

void UIItems::Clear()
{
    // Takes the entries out first, so the member list is already empty while the objects are
    // destroyed. The money counter and the model are not in it and stay.
    for (const Counter& counter : std::exchange(_uiItems, {})) {
        if (counter.View)
            Destroy(counter.View->GetObject());
    }
}

void UIItems::OnCreate()
{
    _moneyItem->SetItem(std::make_shared<Item>(*Ref(GameResources::Instance().MoneyData()), 0));
    _moneyItem->SetCountInstant(Game::Instance().Coin());
    _slimeBallItemModel->GetObject().SetActive(false);
}

// Takes references by value, since the bar or the counter may be destroyed during the wait.
Routine UIItems::RemoveWhenSpent(Ref<UIItems> bar, Ref<UIItem> counter)
{
    co_await Wait(counter->AnimationEndTime - Time::Now());
    // An Add during the wait may have refilled the counter, which then stays.
    if (!bar || !counter || counter->Count() != 0)
        co_return;
    std::erase_if(bar->_uiItems, [&](const Counter& listed) { return listed.View == counter; });
    Destroy(counter->GetObject());
}

UIItem* UIItems::FindCounter(const ItemData& data) const
{
    if (&data == GameResources::Instance().MoneyData())
        return _moneyItem.Get();
    // Matches by address: an equal copy of the data would count as another item.
    const auto counter = std::ranges::find_if(_uiItems, [&](const Counter& listed) { return listed.Data == &data; });
    return counter != _uiItems.end() ? counter->View.Get() : nullptr;
}

UIItem& UIItems::MakeCounter(ItemData& data)
{
    UIItem& counter = Instantiate(*_slimeBallItemModel, _slimeBallItemModel->GetTransform().Parent());
    // Giving it an item also activates the clone, as the model itself is inactive.
    counter.SetItem(std::make_shared<Item>(data, 0));
    _uiItems.push_back({data, counter});
    return counter;
}

}  // namespace game
