/*
 * Changes the state of the game directly, lets time pass and reads what the smaller parts of the
 * HUD then show. Many of these parts animate, so the length of a run matters: a short one catches
 * a change on its way, a longer one shows where it comes to rest.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "game/items/item_data.h"
#include "game/ui/ui_energy.h"
#include "game/ui/ui_item.h"
#include "game/ui/ui_items.h"
#include "game/ui/ui_level.h"
#include "game/ui/ui_text_popup.h"
#include "hud_test.h"
#include "library/pooling/pool.h"

namespace game {
namespace {

using namespace engine;
using support::Near;
using testing::ElementsAre;
using testing::Pair;

TEST_F(HUDTest, TheEnergyRingCountsSwipesAndComesToRest)
{
    Boot();
    Play();
    // The values follow two steps apart, so an animation started by one can still run when the
    // next arrives. A swipe costs 10 energy: 25 make 2 whole swipes, and the 5 left over fill half
    // the ring.
    for (int energy : {9, 40, 25}) {
        GetGame().SetEnergy(energy);
        Step(2);
    }
    Run(0.3f);

    EXPECT_EQ(TextOf("Game/Energy/Ring/Count"), "2");
    EXPECT_FLOAT_EQ(Part<UIImage>("Game/Energy/Ring/Fill").FillAmount(), 0.5f);
    EXPECT_TRUE(Near(Part("Game/Energy/Ring").GetTransform().LocalScale(), Vectors::One));
    EXPECT_TRUE(Near(Part<UIImage>("Game/Energy/Ring").GetColor(), Colors::White));
}

TEST_F(HUDTest, ASwipeWithoutEnergyBlinksAWarningUntilOneIsPaidFor)
{
    BootWith(0, 0);
    Press("Game/Start/Play");
    const Label& warning = Part<Label>("Game/Energy/Warning");
    const auto swipeWith = [&](int energy) {
        GetGame().SetEnergy(energy);
        support::Finger(*this).Drag({200, 500}, {450, 500});
        Run(0.3f);
    };

    // 9 is one short of a swipe and 10 pays for exactly one. The second drag must also clear the
    // warning raised by the first.
    swipeWith(9);
    EXPECT_GT(warning.GetColor().a, 0.2f);
    swipeWith(10);
    EXPECT_EQ(warning.GetColor().a, 0.0f);
}

TEST_F(HUDTest, TheTrackHasADotForEachLevelAndFillsThoseWon)
{
    BootWith(0, 2);
    std::vector<std::pair<int, bool>> dots;
    for (const Ref<UILevel>& dot : Part("Game/Levels").GetComponentsInChildren<UILevel>())
        dots.emplace_back(dot->Number, dot->IsDone());
    // Two levels won leave a third to be played, so the track has three dots and the last is not
    // filled.
    EXPECT_THAT(dots, ElementsAre(Pair(1, true), Pair(2, true), Pair(3, false)));
}

TEST_F(HUDTest, CoinsCountUpButASingleOneJumps)
{
    BootWith(100, 0);
    const auto shown = [] { return std::stoi(TextOf("Game/Items/Coins/Count")); };

    GetGame().SetCoin(150);
    Run(0.5f);
    EXPECT_GT(shown(), 100);
    EXPECT_LT(shown(), 150);

    // The count towards 150 is still under way here. The single coin is shown before any time
    // passes and must end that count, or the text would fall back and climb again.
    GetGame().SetCoin(151);
    EXPECT_EQ(shown(), 151);
    Run(2.0f);
    EXPECT_EQ(shown(), 151) << "the old count ran on";
}

TEST_F(HUDTest, AnEmptiedCounterGoesUnlessItIsRefilledInTime)
{
    BootWith(0, 0);
    ItemData& ball = Store<ItemData>(R"({"type": "ItemData", "_type": "SlimeBall"})");
    UIItems& bar = UI().Items();
    const auto counters = [&] { return Count(bar.GetComponentsInChildren<UIItem>()); };

    // The counter runs empty and is refilled before time passes, so its removal has to be called
    // off. The other counter on the bar is that of the coins.
    bar.Add(ball, 10);
    bar.Remove(ball, 10);
    bar.Add(ball, 5);
    Run(2.0f);
    EXPECT_EQ(counters(), 2);

    // 9 is more than the 5 held. This empties the counter as well, which lingers for a while
    // before it goes.
    bar.Remove(ball, 9);
    EXPECT_EQ(counters(), 2);
    Run(2.0f);
    EXPECT_EQ(counters(), 1);
}

TEST_F(HUDTest, EveryKindOfTextPopupShowsAndReturnsToThePool)
{
    Boot();
    library::Pool& pool = library::Pool::Instance();
    UITextPopup& original = Assets::Load<UITextPopup>("Prefabs/UI/text_popup.json");
    // Other objects may already be out of the pool, so the popup's return is measured against this
    // count and not against 0.
    const int spawned = pool.SpawnedCount();

    for (auto animation : {TextPopupAnimation::Damage, TextPopupAnimation::Soft, TextPopupAnimation::Block}) {
        SCOPED_TRACE(static_cast<int>(animation));
        UITextPopup& popup = pool.Spawn(original, &UI().WorldSpaceTransform());
        popup.SetAnimation(animation);
        popup.Display(1.0f);
        EXPECT_TRUE(RunUntil([&] { return popup.GetComponentInChildren<CanvasGroup>()->Alpha() > 0.9f; }, 1.0f));
        // A popup gives itself back. It is not touched after this point, since the next spawn may
        // hand out the same object.
        EXPECT_TRUE(RunUntil([&] { return pool.SpawnedCount() == spawned; }, 3.0f));
    }
}

}  // namespace
}  // namespace game
