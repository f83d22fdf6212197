/*
 * Follows an attack from its wind-up through its burst to its cooldown, and covers interruption,
 * pooling, aiming and damage rating along the way. A test spawns an attacker from JSON fields,
 * starts it with BeginAttack and reads the projectiles from Flying. Shots are very slow by
 * default, so they are still in the air when they are counted. Delays are reckoned from the moment
 * the action begins to execute, which is when BeginAttack returns.
 */
#include "battle/actions/attack_action.h"

#include "battle/animations/character_animation.h"
#include "battle/animator_hash.h"
#include "battle/fx/hit_fx.h"
#include "engine/animation/animator.h"
#include "support/battle/projectile_test.h"
#include "support/library/nav_map.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;

class AttackActionTest : public support::ProjectileTest {
protected:
    /// An actor at the origin whose attack winds up for 0.5 s and rests for 1 s.
    BattleActor& SpawnAttacker(std::string_view attackFields, std::string_view shotFields = R"("_speedOverTime": 0.1)",
                               std::string_view body = support::ActorData().Body)
    {
        // The caller's fields follow a comma, so attackFields must hold at least one field for the
        // JSON to stay valid.
        const std::string attack =
            fmt::format(R"("Attack": {{"components": {{"AttackAction": {{"ProjectileGroup": {}, {}}}}}}})",
                        GroupData("DirectionalProjectile", {shotFields}), attackFields);
        return SpawnActor(Ally, {}, {R"("_actions": ["./Attack"], "AttackRange": 4)", {}, attack, body});
    }

    static AttackAction& AttackOf(BattleActor& attacker) { return *attacker.GetComponentInChildren<AttackAction>(); }

    void BeginAttack(BattleActor& attacker)
    {
        // Attack gives the order, and execution may begin some frames later, hence the wait. A
        // failed assertion here leaves this helper but not the test that called it.
        attacker.Attack(enemy);
        ASSERT_TRUE(RunUntil([&] { return attacker.IsExecutingAction(); }));
    }

    BattleActor& enemy = SpawnActor(Enemy, {0, 0, 4});
};

TEST_F(AttackActionTest, FiresItsBurstOnTimeWithOneHitRecordAndThenRests)
{
    BattleActor& attacker = SpawnAttacker(R"("SpawnCount": 3, "SpawnDelay": 0.3)");
    // Attack speed shortens the gap between shots but not the wind-up. At a speed of 1.5 the gap
    // would be 0.2 s, with shots due at 0.5, 0.7 and 0.9 s.
    const float gap = 0.3f / attacker.Stats().ActualAttackSpeed();
    BeginAttack(attacker);
    const float start = Time::Now();
    // Raised after the attack has begun but before its first shot. The shots still carry 10, so
    // their hit value is settled at the start of the attack.
    attacker.Stats().AttackPowerBase = 99.0f;

    for (const float due : {0.5f, 0.5f + gap, 0.5f + 2.0f * gap}) {
        const std::size_t before = Flying().size();
        // The fine step of 0.002 s keeps the error from frame length well within the tolerance of
        // 0.01 s.
        ASSERT_TRUE(RunUntil([&] { return Flying().size() > before; }, 2.0f, 0.002f));
        EXPECT_NEAR(Time::Now() - start, due, 0.01f);
        EXPECT_EQ(Flying().back()->GetHitInfo().HitValue, 10);
        EXPECT_EQ(Flying().back()->TargetCharacter(), &enemy);
    }
    // The actor is free as soon as the last shot has left. The whole 1 s of cooldown remains at
    // that moment, so it counts from the third shot and not from the first.
    EXPECT_FALSE(attacker.HasCurrentAction());
    EXPECT_NEAR(AttackOf(attacker).CooldownTimeLeft(), 1.0f, 0.001f);
}

TEST_F(AttackActionTest, ActsOutEachShotAndPlaysItsFXOnceWithTheFirst)
{
    // Two heavy variants let the test see the second shot move on from Heavy1 to Heavy2.
    WriteAsset("info.json", R"({"extends": "animations/character_info.json", "_baseAttackHeavyCount": 2})");
    auto& flash = Store<HitFX>("flash.json", R"({"components": {"HitFX": {}}})");
    BattleActor& attacker =
        SpawnAttacker(R"("Animation": "Heavy", "SpawnCount": 3, "SpawnDelay": 0.1, "AttackFX": "flash.json")");
    auto& animation = Build<CharacterAnimation>(R"({"extends": "models/characters/grunt_1.glb", "components": {
        "Animator": {"_controller": "animations/character.json"},
        "CharacterAnimation": {"_characterAnimationInfo": "info.json"}}})");
    attacker.SetCharacterAnimation(&animation);
    const auto state = [&] { return animation.GetAnimator()->CurrentState().NameId; };
    const auto freeFlashes = [&] { return library::Pool::Instance().FreeCount(flash); };

    BeginAttack(attacker);
    Run(0.4f);
    EXPECT_EQ(state(), AnimatorHash::Heavy1);
    // At 0.4 s the first shot, due at 0.5 s, has not left, so the pool still has its five flashes.
    // After two shots it has four, which means that the second shot took none.
    EXPECT_EQ(freeFlashes(), 5);

    ASSERT_TRUE(RunUntil([&] { return Flying().size() == 2; }));
    Step();
    EXPECT_EQ(state(), AnimatorHash::Heavy2);
    EXPECT_EQ(freeFlashes(), 4);

    Run(1.0f);
    EXPECT_FALSE(animation.GetAnimator()->GetBool(AnimatorHash::IsActing));
}

TEST_F(AttackActionTest, AnInterruptionEndsTheBurstAndCostsACooldownOnlyAfterAShot)
{
    BattleActor& attacker = SpawnAttacker(R"("SpawnCount": 3, "SpawnDelay": 0.3)");
    const auto& attack = AttackOf(attacker);

    BeginAttack(attacker);
    Run(0.4f);
    // The wind-up has not ended, so nothing has been fired and the cooldown stays NaN, which
    // stands for none running. A burst that was not really ended would show up in the 2 s that
    // follow.
    attacker.InterruptAction(true);
    EXPECT_TRUE(std::isnan(attack.CooldownTimeLeft()));
    Run(2.0f);
    EXPECT_TRUE(Flying().empty());

    BeginAttack(attacker);
    // At 0.55 s the first shot is out and the second is not yet due. The stun then ends the burst,
    // and as 0.8 s is less than the 1 s rest, the cooldown can still be seen running.
    Run(0.55f);
    StatsModifiers stun;
    stun.Disable = true;
    attacker.Stats().ApplyModifiers(stun, 1.0f);
    Run(0.8f);
    EXPECT_EQ(Flying().size(), 1u);
    EXPECT_EQ(attack.Step(), ActionStep::None);
    EXPECT_GT(attack.CooldownTimeLeft(), 0.0f);
}

TEST_F(AttackActionTest, APredictedShotGoesToAPointOrElseStraightAhead)
{
    BattleActor& attacker = SpawnAttacker(R"("PredictAim": true)");
    BeginAttack(attacker);
    // Two seconds cover the 0.5 s wind-up and the 1 s rest, so the attack can be ordered again.
    Run(2.0f);
    attacker.ExecuteAction(AttackOf(attacker), Vector3(0, 0, 3));
    Run(1.0f);

    const Shots shots = Flying();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->TargetCharacter(), nullptr);
    // The enemy stands still, so its predicted position is where it is. The second order names a
    // point and no character, so there is no motion to predict, and the shot aims one unit ahead
    // of the attacker instead of at z = 3.
    EXPECT_TRUE(Near(shots[0]->TargetPosition(), {0, 0, 4}));
    EXPECT_TRUE(Near(shots[1]->TargetPosition(), {0, 0, 1}));
}

TEST_F(AttackActionTest, AnAttackerPooledInMidAttackAttacksAgainInItsNextLife)
{
    BattleActor& attacker = SpawnAttacker(R"("SpawnCount": 1)");
    BeginAttack(attacker);
    attacker.ForceUnspawn();
    Run(1.0f);
    EXPECT_TRUE(Flying().empty());

    // Getting the same address back proves that the pool reused this very instance. With a new
    // one, the rest would say nothing about state left over from the broken attack.
    ASSERT_EQ(&SpawnActor(static_cast<BattleActor&>(*attacker.Original())), &attacker);
    BeginAttack(attacker);
    Run(0.6f);
    EXPECT_EQ(Flying().size(), 1u);
}

TEST_F(AttackActionTest, AWalkerClosesInAndShootsItsTargetDeadFromThePreloadedPool)
{
    DestroyNow(shooter.GetObject());
    enemy.GetTransform().SetPosition({8, 0, -8});
    support::NavMap map;
    map.Build();
    // Here the shots have to arrive, so they are fast and head for the target. The body brings a
    // controller and a navigator, because the enemy stands about 11.3 away, far beyond the attack
    // range of 4.
    BattleActor& attacker =
        SpawnAttacker(R"("SpawnCount": 1)", R"("_speedOverTime": 15, "_spawnDirection": "TowardTarget")",
                      R"("CharacterController": {}, "CharacterControllerNavigator": {})");
    const auto& original = *AttackOf(attacker).ProjectileGroup->Projectile;

    // The comma operator repeats the order in each check and then yields whether the enemy is
    // dead, so the attacker resumes after each rest.
    EXPECT_TRUE(RunUntil([&] { return attacker.Attack(enemy), !enemy.IsAlive(); }, 30.0f));
    EXPECT_NEAR(attacker.DistanceXZTo(enemy, false), 4.1f, 0.3f);
    Run(2.0f);
    // After the kill, 2 s let the remaining projectiles return. All 20 are free again, so none has
    // been lost and the pool has not grown.
    EXPECT_EQ(library::Pool::Instance().FreeCount(original), 20);
}

TEST_F(AttackActionTest, MayStandOnItsActorsOwnObject)
{
    const std::string attack =
        fmt::format(R"("AttackAction": {{"ProjectileGroup": {}}})", GroupData("DirectionalProjectile", {}));
    // The path "." names the actor's own object, where the other attackers name a child.
    BattleActor& attacker = SpawnActor(Ally, {}, {R"("_actions": ["."])", attack});

    EXPECT_EQ(attacker.RequireComponent<AttackAction>().Source(), &attacker);
}

TEST_F(AttackActionTest, RatesItsDamageByItsKindOfWeapon)
{
    BattleActor& attacker = SpawnAttacker(R"("SpawnCount": 1)");
    auto& attack = AttackOf(attacker);
    attacker.Stats().CriticalHitRate = 1.0f;

    // A critical rate of 1 takes chance out of the figures. As nothing but the type changes, a
    // Shotgun rates at twice a Carbine and a Repeater at 1.8 times.
    for (const auto& [type, dps] :
         {std::pair{AttackType::Carbine, 10.0f}, {AttackType::Shotgun, 20.0f}, {AttackType::Repeater, 18.0f}}) {
        attack.Type = type;
        EXPECT_FLOAT_EQ(attack.GetDPS(attacker.Stats()), dps);
    }
}

}  // namespace
}  // namespace battle
