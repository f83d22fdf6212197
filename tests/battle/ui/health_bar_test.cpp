/*
 * Checks the health bar that a battle actor creates for itself, and one placed in the scene by
 * hand. A test stores an original actor, spawns it through Spawn, which also remembers the new
 * actor's bar, then changes health or stamina and reads the result from the bar's child objects.
 * The fill, trail and stamina edges are read as right anchors, so 1 is the full width and 0.5 is
 * half. The helpers look at the bar of the latest Spawn, so spawning a second actor redirects
 * them.
 */
#include "battle/battle_actor_ui.h"
#include "battle/ui/ui_health_bar_dynamic.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "support/battle/battle_test.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;
using testing::ElementsAre;
using testing::FloatNear;

class HealthBarTest : public support::BattleTest {
protected:
    /// Enemies get the bar that has every part.
    HealthBarTest()
    {
        // The player and enemy prefabs are swapped on purpose: a Player actor gets the bar named
        // "enemy" and an Enemy actor the one named "player".
        SetResources(R"("_healthBarPlayerPrefab": "Prefabs/Bars/enemy.json",
            "_healthBarAllyPrefab": "Prefabs/Bars/ally.json", "_healthBarEnemyPrefab": "Prefabs/Bars/player.json")");
    }

    // The height of 2 puts the bar at y = 2.1 in the position checks below.
    BattleActor& Original(std::string_view stats = "", BattleActorTeam team = Enemy)
    {
        return StoreActor(team, {stats, R"("BattleActorFX": {"_height": 2}, "BattleActorUI": {})"});
    }

    // An unspawned actor may be handed out again here, so the returned reference can equal an
    // earlier one.
    BattleActor& Spawn(BattleActor& original)
    {
        BattleActor& actor = SpawnActor(original, {1, 0, 3});
        bar = actor.RequireComponent<BattleActorUI>().GetUIHealthBar();
        return actor;
    }

    template <class T>
    T& Part(std::string_view path) const
    {
        return bar->GetTransform().Find(path)->GetObject().RequireComponent<T>();
    }

    float Alpha() const { return bar->RequireComponent<CanvasGroup>().Alpha(); }
    int Order() const { return bar->RequireComponent<Canvas>().SortingOrder(); }
    float Fill() const { return Part<RectTransform>("Health/Fill").AnchorMax().x; }
    float Trail() const { return Part<RectTransform>("Health/Fade").AnchorMax().x; }

    /// The right edges of the segments or separators that show.
    std::vector<float> Edges(std::string_view row) const
    {
        // Inactive children are skipped because a row can hold more parts than the current maximum
        // needs.
        std::vector<float> edges;
        for (const Transform* child : Part<RectTransform>(row).GetTransform().Children()) {
            if (child->GetObject().IsActiveSelf())
                edges.push_back(child->GetObject().RequireComponent<RectTransform>().AnchorMax().x);
        }
        return edges;
    }

    Ref<UIHealthBarDynamic> bar;
};

TEST_F(HealthBarTest, EachTeamsBarFloatsOverItsActorAndGoesWithIt)
{
    for (const auto& [team, name] : {std::pair{Player, "enemy"}, {Ally, "ally"}, {Enemy, "player"}}) {
        BattleActor& actor = Spawn(Original("", team));
        EXPECT_EQ(bar->Name(), name);
        EXPECT_EQ(bar->GetTransform().Parent(), host.UIParent.Get());
        EXPECT_EQ(Order(), team == Player ? 4 : 0);

        actor.GetTransform().SetPosition({4, 0, 5});
        Step();
        EXPECT_TRUE(Near(bar->GetTransform().Position(), {4, 2.1f, 5}));
        Destroy(actor.GetObject());
        // The reference turns false once the bar is destroyed, which shows that the bar does not
        // outlive its actor.
        Step(2);
        EXPECT_FALSE(bar);
    }

    // With no UI parent the bar must still appear, and it has to be in place at once, before any
    // frame has run.
    host.UIParent = nullptr;
    Spawn(Original());
    EXPECT_TRUE(Near(bar->GetTransform().Position(), {1, 2.1f, 3}));
}

TEST_F(HealthBarTest, AHitShowsTheBarAndTheTrailFollowsAfterAMoment)
{
    BattleActor& actor = Spawn(Original());
    Run(0.5f);
    EXPECT_EQ(Alpha(), 0);

    Damage(actor, 50);
    // Three values are packed into a vector to compare them together: 50 damage out of 100 leaves
    // half the fill, while the trail has not moved yet.
    EXPECT_EQ(Vector3(Alpha(), Fill(), Order()), Vector3(1, 0.5f, 0));
    Run(0.15f);
    Damage(actor, 10);
    EXPECT_EQ(Trail(), 1);
    EXPECT_EQ(Order(), 1);
    // This is 0.25 seconds after the first hit but only 0.1 after the second. A delay restarted by
    // the second hit would leave the trail at 1, outside the accepted 0.65 to 0.95.
    Run(0.1f);
    EXPECT_THAT(Trail(), FloatNear(0.8f, 0.15f)) << "the second hit does not put it off";
    Run(0.5f);
    EXPECT_EQ(Trail(), 0.4f);

    bar->SetIsSelected(true);
    EXPECT_EQ(Order(), 2);
    // Healing alone leaves the bar visible. It hides on the stats notification that follows, even
    // though it is selected.
    actor.SetHP(100);
    EXPECT_EQ(Alpha(), 1);
    actor.RaiseStatsChanged();
    EXPECT_EQ(Alpha(), 0);

    // Once unbound, the bar shows nothing of the later hit: it stays hidden and full.
    bar->SetBattleActor(nullptr);
    Damage(actor, 50);
    Step();
    EXPECT_EQ(Vector2(Alpha(), Fill()), Vector2(0, 1));
}

TEST_F(HealthBarTest, LargeHealthIsShownInThousands)
{
    BattleActor& actor = Spawn(Original(R"("MaxHPBase": 123456)"));
    // Shortening starts at 10000 and cuts off the remainder, so 10999 reads 10K and 9999 is
    // written out.
    for (const auto& [hp, text] : {std::pair{123456, "123K"}, {10999, "10K"}, {10000, "10K"}, {9999, "9999"}}) {
        actor.SetHP(hp);
        EXPECT_EQ(Part<Label>("Value").Text(), text);
    }
}

TEST_F(HealthBarTest, StaminaEmptiesSegmentBySegmentAndBlinksInFatigue)
{
    // A maximum of 2.5 is rounded up to three segments, so one point of stamina is a third of the
    // width.
    const auto third = [](float count) { return FloatNear(count / 3, 0.001f); };
    BattleActor& actor = Spawn(Original(R"("MaxSPBase": 2.5)"));
    // Stamina is written again every frame and its regeneration delay restarted, so that recovery
    // cannot shift the edges while the bar settles.
    const auto hold = [&](float stamina) {
        for (int frame = 0; frame < 30; ++frame) {
            actor.SetSP(stamina);
            actor.SetStaminaRegenDelayTriggerTime();
            Step();
        }
    };
    const auto color = [&] {
        return Part<RectTransform>("Stamina/Segments").GetComponentInChildren<UIImage>()->GetColor();
    };
    const Color rested = color();

    hold(1.5f);
    EXPECT_THAT(Edges("Stamina/Separators"), ElementsAre(third(1), third(2)));
    // The first segment is full, the second ends halfway at 1.5, and the third is empty, its right
    // edge drawn back to its left one at 2.
    EXPECT_THAT(Edges("Stamina/Segments"), ElementsAre(third(1), third(1.5f), third(2)));

    hold(0);
    EXPECT_THAT(Edges("Stamina/Segments"), ElementsAre(third(0), third(1), third(2)));
    ASSERT_TRUE(actor.IsFatigued());
    const Color blink = color();
    // The colour has moved away after three frames and is back after twelve, so a whole number of
    // blinks fits into twelve frames.
    Step(3);
    EXPECT_FALSE(Near(color(), blink, 0.05f));
    Step(9);
    EXPECT_TRUE(Near(color(), blink, 0.01f));

    // A smaller maximum must drop the surplus segments and separators, and leaving fatigue must
    // restore the colour exactly.
    actor.Stats().MaxSPBase = 1;
    actor.RestoreSP();
    Step();
    EXPECT_EQ(color(), rested);
    EXPECT_THAT(Edges("Stamina/Segments"), ElementsAre(1));
    EXPECT_THAT(Edges("Stamina/Separators"), ElementsAre());
}

TEST_F(HealthBarTest, ItFadesAtDeathAndIsWholeAgainInTheNextLife)
{
    BattleActor& original = Original(R"("MaxSPBase": 2)");
    BattleActor& actor = Spawn(original);
    const Ref<UIHealthBarDynamic> firstBar = bar;

    // The first death gives the bar time to fade out. The second cuts the fade off at its start,
    // so the next life would inherit a half-finished fade if spawning did not reset it.
    for (float timeDead : {0.2f, 0.0f}) {
        actor.SetSP(0.5f);
        Run(0.2f);
        Damage(actor, 1000);
        ASSERT_TRUE(RunUntil([&] { return !actor.IsAlive(); }));
        Run(timeDead);
        EXPECT_EQ(Alpha() == 0, timeDead > 0);
        if (!actor.IsUnspawned())
            actor.ForceUnspawn();
        EXPECT_FALSE(bar->GetObject().IsActiveSelf());

        // The same address proves that the actor came from the pool, and its bar has to come back
        // with it.
        ASSERT_EQ(&Spawn(original), &actor);
        EXPECT_EQ(bar, firstBar);
        EXPECT_TRUE(bar->GetObject().IsActiveSelf());
        EXPECT_EQ(Vector3(Alpha(), Fill(), Trail()), Vector3(0, 1, 1));
        EXPECT_EQ(Part<Label>("Value").Text(), "100");
        EXPECT_THAT(Edges("Stamina/Segments"), ElementsAre(0.5f, 1));

        Damage(actor, 10);
        // The wait gives a fade left over from the last death the chance to show itself by
        // lowering the alpha.
        Run(0.15f);
        EXPECT_EQ(Alpha(), 1);
    }
}

TEST_F(HealthBarTest, APlacedBarWaitsForItsActorAndStaysHiddenWhenBound)
{
    UIHealthBar& placed = Instantiate(Assets::Load<UIHealthBar>("Prefabs/Bars/wall.json"));
    BattleActor& wall = SpawnActor(Ally);
    // The wall is hurt before it is bound, so the bar has to read 70 at binding yet stay hidden,
    // since it saw no hit.
    Damage(wall, 30);
    placed.SetBattleActor(&wall);
    EXPECT_EQ(placed.RequireComponent<CanvasGroup>().Alpha(), 0);
    EXPECT_EQ(placed.GetComponentInChildren<Label>()->Text(), "70");

    DestroyNow(wall.GetObject());
    Step();
    // The actor is already destroyed here, so unbinding must work without it.
    placed.SetBattleActor(nullptr);
    EXPECT_FALSE(placed.IsEnabled());
}

}  // namespace
}  // namespace battle
