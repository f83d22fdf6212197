/*
 * Taunts actors and checks who gets control, whom the taunted actor targets and when the control
 * ends. Both tests use the ready actors of the shared effect fixture, and appliers are killed or
 * destroyed to see what outlasts them.
 */
#include "effect_kind_test.h"

namespace battle {
namespace {

using namespace engine;
using TauntTest = support::EffectKindTest;

TEST_F(TauntTest, SetsItsCarrierOnTheApplierUntilThatOneDies)
{
    const std::string attack =
        fmt::format(R"("Attack": {{"components": {{"AttackAction": {{"ProjectileGroup": {}}}}}}})",
                    GroupData("DirectionalProjectile", {}));
    BattleActor& brute = SpawnActor(Enemy, {0, 0, -3}, {.Stats = R"("_actions": ["./Attack"])", .Children = attack});
    Effect& taunt = Define("Taunt", R"("_duration": 5)");
    EXPECT_FALSE(brute.Effects().Add(taunt, nullptr));
    EXPECT_FALSE(brute.Effects().Add(taunt, &actor));

    BattleActor& second = SpawnActor(Ally);
    ASSERT_TRUE(brute.Effects().Add(taunt, &shooter));
    EXPECT_EQ(brute.TargetCharacter(), &shooter);
    // The shooter's taunt already holds the brute, so a second applier is refused outside the
    // scope of AllowControl below.
    EXPECT_FALSE(brute.Effects().Add(taunt, &second)) << "it is controlled";
    {
        const auto allowance = brute.AllowControl();
        EXPECT_TRUE(brute.Effects().Add(taunt, &second));
    }

    Damage(shooter, 500);
    // The death of one applier ends only its own taunt: the one from `second` still counts.
    EXPECT_EQ(brute.Stats().ModifierControlled(), 1);
    Damage(second, 500);
    EXPECT_EQ(brute.Stats().ModifierControlled(), 0);
}

TEST_F(TauntTest, HoldsAnActorWithoutActionsAndOutlastsADestroyedApplier)
{
    Give("Taunt", R"("_duration": 1)");
    Destroy(shooter.GetObject());
    Run(0.5f);
    EXPECT_TRUE(actor.Stats().IsControlled());
    // 0.5 + 0.7 = 1.2 seconds exceed the duration of 1.
    Run(0.7f);
    EXPECT_FALSE(actor.Stats().IsControlled());
}

}  // namespace
}  // namespace battle
