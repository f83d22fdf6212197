/*
 * Follows an actor from the blow that empties its health to the events of its death and its return
 * to the pool. Losing the last health only sets the state to Dying, and the death itself runs in a
 * later step. For an enemy felled by an ally it first waits about a quarter of a second, in which
 * a hit by the player can claim the kill. The fixture writes the events to a journal and keeps
 * each kill with its position. Journal hands over what was noted since the last call and starts
 * afresh.
 */
#include "battle/actor_test.h"

namespace battle::actor_test {
namespace {

using namespace engine;

class ActorDeathTest : public ActorTest {
protected:
    struct Kill {
        BattleActor* Killer;
        Vector3 Position;

        bool operator==(const Kill&) const = default;
    };

    ActorDeathTest()
    {
        for (BattleActor* actor : {&ally, &enemy}) {
            actor->PostKilled.Add(battle, [this](BattleActor&, Vector3 position, BattleActor* killer) {
                kills.push_back({killer, position});
            });
            Note(actor->PreKilled, "pre");
            Note(actor->PostKilled, "post");
            Note(actor->Unregistered, "unregistered");
            Note(actor->Unspawned, "unspawned");
        }
        Note(battle.ActorKilled, "battle:killed");
        Note(battle.ActorUnregistered, "battle:unregistered");
    }

    // Expects exactly one kill. The position is the killer's when somebody is credited and the
    // victim's own when nobody is, so callers pass the matching actor.
    void ExpectKill(BattleActor* killer, const BattleActor& at)
    {
        EXPECT_THAT(kills, testing::ElementsAre(Kill{killer, at.GetTransform().Position()}));
    }

    BattleActor& player = Actor(Player, "", {1, 0, 0});
    BattleActor& ally = Actor(Ally, "", {2, 0, 0});
    BattleActor& enemy = Actor(Enemy, "", {3, 0, 0});
    std::vector<Kill> kills;
};

TEST_F(ActorDeathTest, AnAllyDiesAtOnceAndItsDeathRunsOnceInTheNextFrame)
{
    Damage(ally, 100, &enemy);
    EXPECT_EQ(ally.State(), Dying);
    EXPECT_EQ(Journal(), "");
    // One step is enough for the death. The other two show that it does not run again.
    Step(3);

    EXPECT_EQ(Journal(), "pre post battle:killed battle:unregistered unregistered");
    ExpectKill(&enemy, enemy);
    ally.Unspawn();
    EXPECT_EQ(Journal(), "unspawned");
}

TEST_F(ActorDeathTest, AnEnemyFelledByAnAllyLingersAndThenCreditsNobody)
{
    Damage(enemy, 1, &player);
    Run(0.3f);
    Damage(enemy, 100, &ally);
    // The player's hit is 0.3 seconds old and no longer counts. The enemy lingers from the ally's
    // blow on: it still lives after 0.24 seconds and is gone at 0.26.
    Step(2, 0.12f);
    EXPECT_TRUE(enemy.IsAlive());
    Step(1, 0.02f);
    ExpectKill(nullptr, enemy);
}

TEST_F(ActorDeathTest, ThePlayerClaimsAKillWithAHitShortlyBefore)
{
    Damage(enemy, 1, &player);
    Run(0.2f);
    Damage(enemy, 100, &ally);
    // The player's hit is only 0.2 seconds old, so the claim is settled already and there is
    // nothing to wait for.
    Step();
    ExpectKill(&player, player);
}

TEST_F(ActorDeathTest, ThePlayerClaimsAKillWithAHitShortlyAfter)
{
    Damage(enemy, 100, &ally);
    Run(0.2f);
    // The enemy has no health left but is still lingering, so this hit ends the wait in the
    // player's favour.
    Damage(enemy, 1, &player);
    EXPECT_EQ(enemy.State(), Dying);
    Step();
    ExpectKill(&player, player);
}

TEST_F(ActorDeathTest, ADeathWithoutARecentHitIsImmediateAndCreditsNobody)
{
    Damage(enemy, 1, &ally);
    Run(0.3f);
    // Health that is set directly has no attacker, and the ally's hit is too old, so the enemy
    // does not linger.
    enemy.SetHP(0);
    EXPECT_EQ(enemy.State(), Dying);
    Step();
    ExpectKill(nullptr, enemy);
}

TEST_F(ActorDeathTest, ACancelledDeathDoesNotStartAgainAfterAHeal)
{
    enemy.PreKilled.Add(battle, [](BattleActor& actor, Vector3, BattleActor*, bool& cancel) {
        // Heals before it cancels. The order to move, given before the blow, must then carry on.
        actor.SetHP(30);
        cancel = true;
    });
    enemy.MoveTo({0, 0, 5}, false);
    Damage(enemy, 100, &ally);
    Run(1.0f);

    EXPECT_EQ(Journal(), "pre");
    EXPECT_EQ(enemy.State(), Moving);
}

TEST_F(ActorDeathTest, TheDeadTakeNoOrdersEvenUnderAControlScope)
{
    ally.SetHP(0);
    const auto scope = ally.AllowControl();
    EXPECT_FALSE(ally.MoveTo({0, 0, -5}, false));
    EXPECT_FALSE(ally.LookAt({0, 0, -5}, true));
    EXPECT_EQ(ally.State(), Dying);
}

TEST_F(ActorDeathTest, AStopThatBringsOnTheDeathDoesNotUndoIt)
{
    bool cancels = true;
    ally.PreKilled.Add(battle, [&](BattleActor&, Vector3, BattleActor*, bool& cancel) { cancel = cancels; });
    ally.SetCurrentAction(&GiveAction(ally));
    ally.SetHP(0);
    Step();
    // The health is still zero after the first cancelled death, so Stop starts another one. The
    // state that Stop sets must not cover the Dying state.
    cancels = false;
    ally.Stop(true);
    EXPECT_EQ(ally.State(), Dying);
}

TEST_F(ActorDeathTest, ForceUnspawnLeavesWithoutADeathAndTheNextLifeStartsClean)
{
    Damage(enemy, 100, &ally);
    enemy.ForceUnspawn();
    EXPECT_EQ(Journal(), "battle:unregistered unregistered unspawned");
    // A second call on an actor already put away only repeats the actor's own event, and the
    // battle hears nothing.
    enemy.ForceUnspawn();
    EXPECT_EQ(Journal(), "unregistered");

    // The pool hands out the same object. The death that was pending in its former life must not
    // catch up with it.
    ASSERT_EQ(&enemy.Original()->Spawn(), &enemy);
    Run(1.0f);
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(enemy.HP(), 100);
    EXPECT_TRUE(enemy.IsAlive());
}

}  // namespace
}  // namespace battle::actor_test
