/*
 * Checks how an actor's hit points, stamina, barrier, status flags and control permission change,
 * and which events and states follow. A test spawns actors, changes a value through a setter or a
 * stats bundle, runs game time where a delay or rate matters, and reads the result back. Event
 * order goes through a journal: Note adds a word when its event fires, and reading Journal()
 * empties it, so successive expectations cover just what happened in between.
 */
#include "battle/actor_test.h"
#include "engine/core/error.h"

namespace battle::actor_test {
namespace {

using namespace engine;

using ActorVitalsTest = ActorTest;

TEST_F(ActorVitalsTest, OnlyTheOutermostScopeRaisesAndAnOptionalOneOnlyAfterAChange)
{
    BattleActor& actor = Actor(Ally);
    Note(actor.StatsChanged, "stats");
    {
        const auto outer = actor.StatsChanger();
        // Neither inner scope raises while the outer one is open, whether it is optional or not.
        // The event comes when the outer scope closes.
        actor.StatsChanger().Optional().Dispose();
        actor.StatsChanger().Dispose();
        EXPECT_EQ(Journal(), "");
    }
    EXPECT_EQ(Journal(), "stats");

    actor.StatsChanger().Optional().Dispose();
    EXPECT_EQ(Journal(), "");
    {
        // Both setters fall into this one scope, so they give a single event, and the 500 is cut
        // to the maximum of 100.
        auto scope = actor.StatsChanger().Optional();
        actor.SetHP(50);
        actor.SetHP(500);
        scope.Dispose();
    }
    EXPECT_EQ(Journal(), "stats");
    EXPECT_EQ(actor.HP(), 100);

    // A disabled actor still takes and clamps the value, but raises no event.
    actor.SetEnabled(false);
    actor.SetHP(-5);
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(actor.HP(), 0);
}

TEST_F(ActorVitalsTest, ChangesMadeByHandlersMakeOneMorePassAfterAllOfThem)
{
    BattleActor& actor = Actor(Ally);
    Note(actor.StatsChanged, "first");
    actor.StatsChanged.Add(actor, [&] {
        // The condition holds in the first pass only, since HP is 70 in the second. An
        // unconditional change here would ask for yet another pass each time.
        if (actor.HP() == 50) {
            actor.SetHP(60);
            actor.SetHP(70);
        }
    });
    Note(actor.StatsChanged, "last");
    actor.SetHP(50);
    // The two changes inside the handler do not interrupt the running pass: "last" still comes
    // before the second "first", and both changes share that second pass.
    EXPECT_EQ(Journal(), "first last first last");
}

TEST_F(ActorVitalsTest, AHandlersErrorReachesTheCloserUnlessAnotherIsUnwinding)
{
    BattleActor& actor = Actor(Ally);
    actor.StatsChanged.Add(actor, [] { Fail("from the handler"); });

    EXPECT_EQ(support::ErrorOf([&] { const auto scope = actor.StatsChanger(); }), "from the handler");
    // Here the scope closes while an exception is already in flight. A second one leaving a
    // destructor would terminate the program, so the handler's error has to be reported another
    // way, which ExpectError then accounts for.
    EXPECT_EQ(support::ErrorOf([&] {
                  const auto scope = actor.StatsChanger();
                  Fail("from the work");
              }),
              "from the work");
    ExpectError("from the handler");

    // The failing handler must go first, or SetHP would raise its error again. Reaching Dying
    // shows that the scopes closed by exceptions were counted out.
    actor.StatsChanged.Clear();
    actor.SetHP(0);
    EXPECT_EQ(actor.State(), Dying) << "no scope was left open";
}

TEST_F(ActorVitalsTest, RisingStaminaIsCutToTheWholePointReached)
{
    BattleActor& actor = Actor(Ally, R"("MaxSPBase": 5)");
    // The rows build on one another. Going from 2.5 to 3.7 crosses 3 and stops there, 3.0 to 3.5
    // crosses nothing, 2.2 is a fall and is kept, and 9.5 is cut to 9 although MaxSPBase is 5.
    for (const auto& [value, stored] :
         {std::pair(2.5f, 2.5f), {3.7f, 3.0f}, {3.5f, 3.5f}, {2.2f, 2.2f}, {9.5f, 9.0f}}) {
        actor.SetSP(value);
        EXPECT_EQ(actor.SP(), stored);
    }
}

TEST_F(ActorVitalsTest, FatigueLastsUntilFullStaminaButForThePlayerUntilOnePoint)
{
    BattleActor& enemy = Actor(Enemy, R"("MaxSPBase": 3)");
    BattleActor& player = Actor(Player, R"("MaxSPBase": 3)");
    enemy.SetSP(-2.0f);
    player.SetSP(0.0f);

    EXPECT_EQ(enemy.SP(), 0.0f);
    // The unhindered speed is 3, so fatigue leaves the enemy 70 percent (2.1) and the player 85
    // percent (2.55). The toughness rate rises from 1 to 11.
    EXPECT_FLOAT_EQ(enemy.GetNavigator().MoveSpeed(), 2.1f);
    EXPECT_FLOAT_EQ(enemy.Stats().ActualToughnessRate(), 11.0f);
    EXPECT_FLOAT_EQ(player.GetNavigator().MoveSpeed(), 2.55f);

    enemy.SetSP(2.0f);
    player.SetSP(1.0f);
    EXPECT_TRUE(enemy.IsFatigued());
    EXPECT_FALSE(player.IsFatigued());
    enemy.SetSP(3.0f);
    EXPECT_FALSE(enemy.IsFatigued());
    EXPECT_FLOAT_EQ(enemy.GetNavigator().MoveSpeed(), 3.0f);
}

TEST_F(ActorVitalsTest, FatiguedRecoveryBuildsUpItsSpeedDuringTheDelay)
{
    BattleActor& enemy = Actor(Enemy);
    enemy.SetSP(0.0f);
    Run(1.9f);
    EXPECT_EQ(enemy.SP(), 0.0f);
    Run(1.1f);
    // Recovery speed grows during the wait as well, so the first second after it averages 0.25. A
    // speed that began at zero after the delay would have given far less.
    EXPECT_NEAR(enemy.SP(), 0.25f, 0.01f) << "from 0.2 to 0.3 a second";
    EXPECT_TRUE(RunUntil([&] { return !enemy.IsFatigued(); }, 2.0f));
}

TEST_F(ActorVitalsTest, ThePlayerWaitsForStaminaOnlyAmongEnemies)
{
    BattleActor& player = Actor(Player);
    player.SetSP(0.0f);
    Run(2.1f);
    EXPECT_NEAR(player.SP(), 1.0f, 0.01f);

    // The enemy's presence is the one difference from the run above: 2.1 seconds gave a whole
    // point before, and now 3.9 seconds give nothing.
    Actor(Enemy);
    player.SetSP(0.0f);
    Run(3.9f);
    EXPECT_EQ(player.SP(), 0.0f);
}

TEST_F(ActorVitalsTest, FatigueDoesNotReachIntoTheNextLife)
{
    BattleActor& original = Original(Enemy, R"("MaxSPBase": 2.5)");
    BattleActor& enemy = SpawnActor(original);
    enemy.SetSP(0.0f);
    enemy.ForceUnspawn();
    // The pool must hand back the same object, otherwise the checks below would pass on a fresh
    // actor without proving that fatigue was reset.
    ASSERT_EQ(&SpawnActor(original), &enemy);

    EXPECT_FALSE(enemy.IsFatigued());
    EXPECT_EQ(enemy.Stats().ActualMovementSpeed(), 3.0f);
    EXPECT_EQ(enemy.Stats().ActualToughnessRate(), 1.0f);
}

TEST_F(ActorVitalsTest, TheBarrierRegainsAFifthASecondOnceDamageHasStopped)
{
    BattleActor& actor = Actor(Ally, R"("MaxBPBase": 52)");
    actor.SetBP(25);
    Run(3.0f);
    // Losing a hit point restarts the wait, so the barrier is still 25 after 8.9 seconds in total.
    // From then on it gains 10 a second, a fifth of 52 in whole points, until 52 caps it.
    actor.SetHP(99);
    Run(5.9f);
    for (const int barrier : {25, 35, 45, 52, 52}) {
        EXPECT_EQ(actor.BP(), barrier);
        Run(1.0f);
    }
}

TEST_F(ActorVitalsTest, StatusFlagsChooseTheCollisionLayer)
{
    using enum BattleActorCollision;
    const std::pair<StatsModifiers, BattleActorCollision> cases[] = {
        {{.PassCharacter = true}, PassCharacter},
        {{.Flying = true}, PassPitObstacle},
        {{.PassLowObstacle = true}, PassLowObstacle},
        {{.Flying = true, .PassCharacter = true}, PassCharacterPitObstacle},
        {{.Flying = true, .PassLowObstacle = true}, PassAll},
        {{.PassCharacter = true, .PassLowObstacle = true}, PassAll},
    };
    BattleActor& actor = Actor(Ally);
    for (const auto& [bundle, collision] : cases) {
        Apply(actor, bundle);
        EXPECT_EQ(actor.Collision(), collision);
        // Cancelling returns the actor to Default, so that flags do not pile up from case to case.
        Cancel(actor, bundle);
        EXPECT_EQ(actor.Collision(), Default);
    }
}

TEST_F(ActorVitalsTest, ARootStopsTheLivingAndRevivesNobody)
{
    BattleActor& walker = Actor(Ally);
    walker.MoveTo({0, 0, 5}, false);
    Apply(walker, {.Root = true});
    EXPECT_EQ(walker.State(), Waiting);
    EXPECT_EQ(NavigatorOf(walker).Order, "");
    EXPECT_TRUE(NavigatorOf(walker).Carves);

    walker.SetHP(0);
    Note(walker.StateChanged, "state");
    // The root is still applied, so evaluating the stats again must not move the dying actor to
    // Waiting.
    walker.RaiseStatsChanged();
    EXPECT_EQ(Journal(), "");

    BattleActor& newborn = BeginSpawn(Original(Ally));
    Apply(newborn, {.Disable = true});
    EXPECT_EQ(newborn.State(), Spawning);
}

TEST_F(ActorVitalsTest, ControlScopesDoNotNestAndOnceEndsWithTheNextState)
{
    BattleActor& actor = Actor(Ally);
    Apply(actor, {.Controlled = true});
    {
        const auto outer = actor.AllowControl();
        EXPECT_TRUE(actor.IsControllable());
        // Closing the inner scope withdraws the permission of the outer one too, although that is
        // still open.
        actor.AllowControl().Dispose();
        EXPECT_FALSE(actor.IsControllable());
    }
    const auto scope = actor.AllowControl().Once();
    // The accepted move changes the state, which uses up the permission. The scope object is still
    // alive at the second call, so the refusal does not come from its end.
    EXPECT_TRUE(actor.MoveTo({0, 0, 5}, false));
    EXPECT_FALSE(actor.MoveTo({0, 0, 6}, false));
}

}  // namespace
}  // namespace battle::actor_test
