/*
 * Checks the number popups that hits raise and the mark of an enemy that has noticed the player.
 * The fixture names the popup and meter prefabs and adds a camera with a plain background, so that
 * pictures can tell whether anything is drawn. Popups are raised directly through Display or
 * indirectly through damage, and the tests then run time forward until they return to their pool.
 */
#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/effects/effect.h"
#include "battle/ui/ui_hit_popup.h"
#include "battle/ui/ui_threat_meter.h"
#include "support/battle/battle_test.h"
#include "support/pictures.h"

namespace battle {
namespace {

using namespace engine;

class PopupsTest : public support::BattleTest {
protected:
    PopupsTest()
    {
        SetResources(
            R"("_hitPopupPrefab": "Prefabs/Popups/hit.json", "_hitPopupCriticalHitPrefab": "Prefabs/Popups/critical.json",
            "_hitPopupRedPrefab": "Prefabs/Popups/red.json", "_hitPopupGreenPrefab": "Prefabs/Popups/green.json",
            "_hitPopupBluePrefab": "Prefabs/Popups/blue.json", "_threatMeterPrefab": "Prefabs/Popups/threat_meter.json")");
        Build(
            R"({"tag": "MainCamera", "position": [0, 1, -8], "components": {"Camera": {"_backgroundColor": "#305030"}}})");
    }
};

TEST_F(PopupsTest, EachKindOfHitHasItsLookAndReturnsToThePool)
{
    struct Case {
        BattleActorTeam Team;
        HitResult Hit;
        std::string_view Original, Text;
        float FontSize;
    };
    using enum HitResultDetail;
    // Numbers stop at 9999. A blocked hit on an ally takes the red look even when it is critical,
    // and a result such as a miss shows a word in place of its value.
    const Case cases[] = {
        {Enemy, {.Value = 12345}, "hit", "9999", 45},
        {Enemy, {.Value = 80, .Detail = HighDamage, .IsCritical = true}, "critical", "80", 60},
        {Ally, {.Value = 3, .Detail = Blocked, .IsCritical = true}, "red", "3", 38},
        {Ally, {.Value = 12, .Element = HitElement::RegenHP}, "green", "12", 45},
        {Enemy, {.Detail = Missed}, "blue", "Miss", 45},
        {Ally, {.Detail = EffectResisted}, "red", "Resisted", 40},
    };
    support::Pictures pictures({640, 320});
    std::vector<Ref<UIHitPopup>> popups;
    for (const Case& c : cases) {
        // The list's size is the index of the current case here, which spreads the six actors from
        // x = -6 to 6 so that their popups stay apart.
        const BattleActor& actor = SpawnActor(c.Team, {2.4f * static_cast<float>(popups.size()) - 6.0f, 0, 0});
        UIHitPopup& popup = *popups.emplace_back(UIHitPopup::Display(actor, Vectors::Forward, c.Hit));
        EXPECT_TRUE(Assets::Load<UIHitPopup>(fmt::format("Prefabs/Popups/{}.json", c.Original)).IsOriginalOf(popup))
            << c.Text;
        EXPECT_EQ(popup.Text(), c.Text);
        EXPECT_EQ(popup.FontSize(), c.FontSize);
    }
    Run(0.3f);
    const Color background = pictures.Take().ColorAt(0.0f, 0.0f);
    // The popups must cover more than half a percent of the picture.
    EXPECT_LT(pictures.Take().ShareOf(background), 0.995f);

    Run(1.0f);
    // An exact 1 is intended: a single pixel left over from a popup would fail it.
    EXPECT_EQ(pictures.Take().ShareOf(background), 1.0f);
    // The references still resolve, so the popups were put back for reuse and not destroyed.
    for (const Ref<UIHitPopup>& popup : popups)
        EXPECT_TRUE(popup->IsUnspawned());
}

TEST_F(PopupsTest, QuickHitsStackAndTheOrderStartsAgainWhenAllHaveGone)
{
    const BattleActor& actor = SpawnActor(Ally);
    // The second round fails if the counter is not reset once the last popup has gone.
    for (int round = 0; round < 2; ++round) {
        for (int hit = 0; hit < 7; ++hit) {
            const UIHitPopup& popup = UIHitPopup::Display(actor, Vectors::Forward, {.Value = 1});
            // Hits step down by 0.5 to -2.5, and the seventh starts at the top again. Its sorting
            // order still climbs to the base + 6, which puts it in front of the first.
            EXPECT_FLOAT_EQ(popup.GetTransform().Position().y, -0.5f * static_cast<float>(hit % 6));
            EXPECT_EQ(popup.SortingOrder(), UIHitPopup::SortingOrderBase + hit);
            Run(0.1f);
        }
        Run(1.0f);
    }
}

TEST_F(PopupsTest, AHitModifierShowsItsOwnWordInFront)
{
    BattleActor& actor = SpawnActor(Enemy);
    // Popups are attached to this parent, which gives the test a place to look for one it did not
    // create itself.
    host.UIParent = SceneObject::Create("HUD").GetTransform();
    actor.Effects().Add(Store<Effect>(R"({"type": "HitModifierEffect",
        "_customPopup": "Prefabs/Popups/blue.json", "_customPopupText": "Shatter"})"),
                        nullptr);
    Damage(actor, 1);

    const auto* popup = host.UIParent->GetObject().GetComponentInChildren<UIHitPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Text(), "Shatter");
    // A first ordinary popup would have the base order, so the base + 2 lifts the word above it.
    EXPECT_EQ(popup->SortingOrder(), UIHitPopup::SortingOrderBase + 2);
}

TEST_F(PopupsTest, AnEnemyThatNoticesThePlayerShowsAMarkUntilItDies)
{
    support::Pictures pictures({320, 320});
    host.UIParent = SceneObject::Create("HUD").GetTransform();
    BattleActor& player = SpawnActor(Player, {3, 0, 0});
    BattleActor& enemy = SpawnActor(Enemy, {1, 0, 0}, {.Components = R"("BattleActorThreat": {})"});
    // The enemy's threat component creates the meter when it spawns, so the HUD has to be set
    // before that.
    auto& meter = *host.UIParent->GetObject().GetComponentInChildren<UIThreatMeter>();
    // Each call also moves time on by 0.2 seconds, giving the mark time to appear or vanish before
    // the picture is searched for its red.
    const auto showsMark = [&] {
        Run(0.2f);
        return pictures.Take().ShareOf({1.0f, 0.29f, 0.27f}, 0.1f) > 0.0f;
    };
    const auto& billboard = *meter.GetObject().GetComponentInChildren<library::Billboard>();
    EXPECT_FALSE(showsMark());
    // The billboard turns only while there is a mark to show.
    EXPECT_FALSE(billboard.IsEnabled());

    // The modifier alone can bring up the mark, without any threat, and withdrawing it takes the
    // mark away.
    meter.SetModifierControl(1);
    EXPECT_TRUE(showsMark());
    EXPECT_TRUE(billboard.IsEnabled());
    EXPECT_TRUE(support::Near(meter.GetTransform().Position(), {1, 0.4f, 0}));
    meter.SetModifierControl(0);
    EXPECT_FALSE(showsMark());

    Damage(enemy, 1, &player);
    EXPECT_TRUE(showsMark());
    // The damage far exceeds the enemy's health. Death has to clear both the picture and the state
    // behind it.
    Damage(enemy, 100000, &player);
    Run(0.5f);
    EXPECT_FALSE(showsMark());
    EXPECT_EQ(meter.State(), ThreatState::Safe);
}

}  // namespace
}  // namespace battle
