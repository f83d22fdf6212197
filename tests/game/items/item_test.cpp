/*
 * Checks where an item's data gets its id, which counts an item keeps, and how an item read from
 * JSON finds its data. Only the last needs a booted game, because the lookup goes through
 * GameResources.
 */
#include "game/items/item.h"

#include "engine/data/codec.h"
#include "game/game_resources.h"
#include "game/items/item_data.h"
#include "support/game/game_test.h"

namespace game {
namespace {

using namespace engine;
using ItemTest = support::GameTest;

TEST_F(ItemTest, AnItemDataIsKnownByItsNameUnlessItsDataGivesAnId)
{
    // The fallback is the file's name without folder or extension. A single space still counts as
    // a given id.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"type": "ItemData"})", "pear"},
        {R"({"type": "ItemData", "_overrideId": "Fruit"})", "Fruit"},
        {R"({"type": "ItemData", "_overrideId": " "})", " "},
    };
    int folder = 0;
    // A folder for each case, items1 to items3, keeps the files apart while their name stays
    // "pear".
    for (const auto& [json, id] : cases)
        EXPECT_EQ(Store<ItemData>(fmt::format("items{}/pear.json", ++folder), json).Id(), id) << json;
}

TEST_F(ItemTest, AnItemIsStackableWhileItsCountIsNotNegativeAndNeverStoresOneBelowZero)
{
    ItemData& pear = Store<ItemData>(R"({"type": "ItemData"})");
    // The constructor keeps a negative count as it is, while SetCount below raises -5 to 0.
    Item item(pear, -1);
    EXPECT_EQ(item.Count(), -1);
    EXPECT_FALSE(item.IsStackable());

    item.SetCount(3);
    EXPECT_TRUE(item.IsStackable());
    item.SetCount(-5);
    EXPECT_EQ(item.Count(), 0);
    EXPECT_TRUE(item.IsStackable());
}

TEST_F(ItemTest, AnItemReadBackFindsItsDataByIdOnceTheResourcesKnowIt)
{
    WriteAsset("items/pear.json", R"({"type": "ItemData", "_icon": "sprites/icons/coin.svg"})");
    // Has to come before Boot, so that the resources know the pear when they load.
    Amend("resources", R"("components": {"GameResources": {"_itemDatas": ["items/money.json", "items/pear.json"]}})");
    Boot();
    const auto readBack = [](std::string_view json) {
        Item item;
        DataReader reader("an item");
        ReadValue(item, DataNode::Parse(json), reader);
        return item;
    };

    const Item pear = readBack(R"({"_dataId": "pear", "_count": 4})");
    EXPECT_EQ(pear.Count(), 4);
    ASSERT_EQ(pear.Data(), GameResources::Instance().GetItemData("pear"));
    // Without this, two nulls would pass as equal above.
    ASSERT_NE(pear.Data(), nullptr);
    EXPECT_EQ(pear.Icon(), pear.Data()->Icon());

    // An unknown id leaves the item without data.
    EXPECT_EQ(readBack(R"({"_dataId": "plum", "_count": 1})").Data(), nullptr);
}

}  // namespace
}  // namespace game
