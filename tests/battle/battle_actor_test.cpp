/*
 * Follows actors from spawning to destruction and checks what the battle's registry and the host
 * make of them. An actor begins in Spawning, outside the registry and with its colliders off; when
 * its spawn animation ends it fills its vitals, registers and turns to Waiting. BeginSpawn leaves
 * it in that first stage, and a Step then completes the spawn if no animation holds it. The
 * registry tests cover sides, pauses and targets, and what remains when battle, host or actor goes
 * first.
 */
#include "battle/actor_test.h"
#include "battle/animations/character_animation.h"
#include "battle/battle_resources.h"
#include "battle/fx/battle_actor_fx.h"
#include "engine/physics/character_controller.h"
#include "support/allocation_count.h"

namespace battle::actor_test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

using ActorLifeTest = ActorTest;

TEST_F(ActorLifeTest, RegistersWithFullVitalsOnceItsSpawnAnimationIsOver)
{
    BattleActor& actor = BeginSpawn(
        StoreActor(Enemy, {.Stats = R"("MaxBPBase": 20, "MaxSPBase": 3)", .Body = R"("CharacterController": {})"}));
    const auto& body = actor.RequireComponent<CharacterController>();
    const auto& invariant = *actor.GetComponentInChildren<CapsuleCollider>();
    EXPECT_EQ(actor.GetBattleActorFX()->Name(), "Dummy");
    // Set before the first Step, which would otherwise complete the spawn.
    actor.GetCharacterAnimation()->SetIsPlayingSpawn(true);
    Step(3);

    EXPECT_EQ(actor.State(), Spawning);
    EXPECT_EQ(actor.HP(), 1);
    EXPECT_FALSE(body.IsEnabled() || invariant.IsEnabled());
    EXPECT_THAT(battle.Characters(), IsEmpty());

    Note(actor.StatsChanged, "stats");
    Note(battle.ActorRegistered, "registered");
    Note(actor.StateChanged, "state");
    actor.GetCharacterAnimation()->SetIsPlayingSpawn(false);
    Step();

    // Whoever hears the registration finds the vitals already filled, while the change of state is
    // announced after it.
    EXPECT_EQ(Journal(), "stats stats registered state") << "once for the passives, and once for all three vitals";
    EXPECT_EQ(actor.State(), Waiting);
    EXPECT_EQ(std::tuple(actor.HP(), actor.BP(), actor.SP()), std::tuple(100, 20, 3.0f));
    EXPECT_TRUE(body.IsEnabled() && invariant.IsEnabled());
    // From finds the actor through either of its colliders and tells which one was hit; a collider
    // without an actor gives null.
    EXPECT_EQ(BattleActor::From(body).Actor, &actor);
    EXPECT_FALSE(BattleActor::From(body).IsInvariant);
    EXPECT_TRUE(BattleActor::From(invariant).IsInvariant);
    EXPECT_EQ(BattleActor::From(Make<BoxCollider>()).Actor, nullptr);
}

TEST_F(ActorLifeTest, SpawnsWithAShareOfItsHealthOnce)
{
    BattleActor& original = Original(Ally, R"("MaxHPBase": 101)");
    // The value is a share despite its name: 0.5 of 101 is 50.5 and becomes 51. It is held between
    // 1 health point and the maximum, and has to be set before the Step that completes the spawn.
    // That Step puts it back to 1, so it does not carry over.
    for (const auto& [share, health] : {std::pair(0.5f, 51), {0.0f, 1}, {2.0f, 101}}) {
        BattleActor& actor = BeginSpawn(original);
        actor.NextSpawnHealthPercent = share;
        Step();
        EXPECT_EQ(actor.HP(), health);
        EXPECT_EQ(actor.NextSpawnHealthPercent, 1.0f);
    }
}

TEST_F(ActorLifeTest, AllButThePlayerTakeTheBattlesPowerScaleFactor)
{
    EXPECT_EQ(Actor(Enemy, R"("PSF": 3)").HP(), 300);
    // The battle's factor replaces the actor's own instead of multiplying it: 100 * 2 = 200, not
    // 600.
    battle.SetPSF(2.0f);
    EXPECT_EQ(Actor(Enemy, R"("PSF": 3)").HP(), 200);
    EXPECT_EQ(Actor(Player, R"("PSF": 3)").HP(), 300);
}

TEST_F(ActorLifeTest, SetsItsNavigatorUpFromTheDerivedSizeWhateverTheOrderOfItsComponents)
{
    // BattleActor is listed before BattleActorStats, so the navigator's size cannot be settled
    // while the components are still being loaded.
    BattleActor& giant = SpawnActor(Store<BattleActor>(R"({"components": {
        "CapsuleCollider": {}, "BattleActor": {}, "BattleActorStats": {"Team": "Enemy", "Radius": 2}}})"));
    EXPECT_EQ(giant.GetNavigator().Size(), library::NavigatorSize::Large);
    EXPECT_EQ(giant.GetNavigator().SmoothRotationTime(), 0.1f);
    EXPECT_TRUE(giant.GetNavigator().UsesUnstucking());

    const library::Navigator& player = Actor(Player).GetNavigator();
    EXPECT_EQ(player.Size(), library::NavigatorSize::Small);
    EXPECT_EQ(player.SmoothRotationTime(), 0.05f);
    EXPECT_FALSE(player.UsesUnstucking());
}

TEST_F(ActorLifeTest, DisablingDropsTheActionOfTheLivingUnlessTheGameHasQuit)
{
    BattleActor& actor = Actor(Ally);
    actor.SetCurrentAction(&GiveAction(actor));
    actor.SetMovementSpeedMultiplier(0.5f);
    Note(actor.Unspawned, "unspawned");
    actor.SetEnabled(false);
    EXPECT_FALSE(actor.HasCurrentAction());
    EXPECT_EQ(actor.MovementSpeedMultiplier(), 1.0f);

    actor.SetEnabled(true);
    actor.SetState(Dying);
    // Once the host has quit, Unspawn announces nothing. The empty journal also shows that the
    // disabling above did not count as an unspawn.
    host.HasQuit = true;
    actor.Unspawn();
    EXPECT_EQ(Journal(), "");
}

TEST_F(ActorLifeTest, DestructionUnregistersWithoutAChangeOfState)
{
    BattleActor& actor = Actor(Enemy);
    const Collider& body = actor.RequireComponent<Collider>();
    Note(actor.StateChanged, "state");
    Note(battle.ActorUnregistered, "unregistered");
    // The scope outlives the actor on purpose: disposing of it must neither reach the destroyed
    // actor nor announce a change.
    auto scope = actor.StatsChanger();
    // This destroys the component and not its object, so the collider can still be looked up
    // below.
    DestroyNow(actor);
    scope.Dispose();

    EXPECT_EQ(Journal(), "unregistered");
    EXPECT_THAT(battle.EnemyCharacters(), IsEmpty());
    EXPECT_EQ(BattleActor::From(body).Actor, nullptr);
    EXPECT_FALSE(BattleActor::IsPlayer(&actor));
}

TEST_F(ActorLifeTest, AnIdleFrameAllocatesNothing)
{
    Damage(Actor(Enemy, R"("MaxBPBase": 50)"), 10);
    // These steps give one-time allocations room to happen before the counting starts.
    Step(10);
    EXPECT_EQ(support::CountAllocations([&] { Step(10); }), 0);
}

using BattleRegistryTest = ActorTest;

TEST_F(BattleRegistryTest, ListsActorsBySide)
{
    BattleActor& player = Actor(Player);
    BattleActor& enemy = Actor(Enemy);
    BattleActor& ally = Actor(Ally);

    EXPECT_THAT(battle.Characters(), ElementsAre(&player, &enemy, &ally));
    EXPECT_THAT(battle.GetEnemyCharacters(enemy), ElementsAre(&player, &ally));
    EXPECT_THAT(battle.GetAllyCharacters(enemy), ElementsAre(&enemy));
    EXPECT_THAT(battle.GetEnemyCharacters(ally), ElementsAre(&enemy));

    // This player has not finished spawning, so removing it must not clear the registered one.
    battle.UnregisterActor(BeginSpawn(Original(Player)));
    EXPECT_EQ(battle.Player(), &player) << "the other one was never listed";
    player.ForceUnspawn();
    EXPECT_EQ(battle.Player(), nullptr);
    EXPECT_THAT(battle.AllyCharacters(), ElementsAre(&ally));
}

TEST_F(BattleRegistryTest, APauseHoldsEveryActorAndLatecomersToo)
{
    BattleActor& walker = Actor(Enemy);
    walker.MoveTo({0, 0, 5}, false);
    Note(battle.IsPausedChanged, "pause");
    // The second call must not disable the actors again, because a single release has to free
    // them.
    battle.SetIsPaused(true);
    battle.SetIsPaused(true);
    // An actor that arrives during the pause is disabled as well and has to be released along with
    // the others.
    BattleActor& latecomer = Actor(Ally);
    Run(1.0f);

    EXPECT_EQ(Journal(), "pause");
    EXPECT_EQ(walker.State(), Waiting);
    EXPECT_TRUE(walker.Stats().IsDisabled());
    EXPECT_TRUE(latecomer.Stats().IsDisabled());

    battle.SetIsPaused(false);
    EXPECT_TRUE(walker.IsControllable());
    EXPECT_TRUE(latecomer.IsControllable());
}

TEST_F(BattleRegistryTest, ItsEndRestoresTheTimeScaleAndActorsOutliveIt)
{
    BattleActor& actor = Actor(Enemy);
    // Detached from any parent, the actor does not go down with the battle's object, and its own
    // end then has to cope without a battle.
    actor.GetTransform().SetParent(nullptr);
    Time::SetScale(0.0f);
    DestroyNow(battle.GetObject());
    DestroyNow(actor.GetObject());

    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_FALSE(Battle::HasInstance());
}

TEST_F(BattleRegistryTest, TheResourcesAreUsedInTheirStoredForm)
{
    EXPECT_TRUE(BattleResources::Instance().GetObject().IsStored());
}

TEST_F(BattleRegistryTest, TheHostIsGoneWithItsObject)
{
    EXPECT_EQ(BattleHost::Current(), &host);
    DestroyNow(host.GetObject());
    EXPECT_FALSE(BattleHost::Exists());
    // A missing host does not count as a game that has quit, so code that skips work on quitting
    // must not take one for the other.
    EXPECT_FALSE(BattleHost::Quitted());
}

TEST_F(BattleRegistryTest, OnlyTheLivingOfTheOtherSideAreTargets)
{
    BattleActor& player = Actor(Player);
    BattleActor& ally = Actor(Ally);
    BattleActor& enemy = Actor(Enemy);
    for (BattleActor* one : {&player, &ally, &enemy}) {
        for (BattleActor* other : {&player, &ally, &enemy}) {
            // An actor compared with itself is not opposed, so it counts as its own ally unless
            // the second argument is false.
            const bool areOpposed = (one == &enemy) != (other == &enemy);
            EXPECT_EQ(one->CanTarget(*other), areOpposed);
            EXPECT_EQ(one->IsAllyOf(*other), !areOpposed);
        }
    }
    EXPECT_FALSE(ally.IsAllyOf(ally, false));
    EXPECT_FALSE(ally.CanTarget(BeginSpawn(Original(Enemy))));

    Apply(ally, {.Controlled = true});
    EXPECT_FALSE(ally.CanTarget(enemy));
    EXPECT_TRUE(ally.CanTarget(enemy, true));
    // The open scope has the same effect as passing true above, and lasts to the end of the test.
    const auto scope = ally.AllowControl();
    EXPECT_TRUE(ally.CanTarget(enemy));
}

}  // namespace
}  // namespace battle::actor_test
