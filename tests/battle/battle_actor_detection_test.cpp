/*
 * Checks who can see whom, using sight capsules around the actors and walls between them. A
 * watched enemy stands at the origin while allies come, go, move away or turn blind around it.
 * Sight is not settled within the call that changes it, so the tests give it a moment and then
 * ask. The fixture also notes each change of detection, so that a test can tell a real change from
 * a repeated one.
 */
#include "battle/battle_actor_detection.h"

#include "battle/actor_test.h"
#include "engine/physics/collider.h"

namespace battle::actor_test {
namespace {

using namespace engine;

class ActorDetectionTest : public ActorTest {
protected:
    ActorDetectionTest() { Note(detection.DetectionChanged(), "changed"); }

    BattleActor& Sighted(BattleActorTeam team, Vector3 position)
    {
        return SpawnActor(team, position, {R"("Radius": 0.5)", R"("BattleActorDetection": {})"});
    }

    bool IsSeenSoon()
    {
        // A quarter of a second covers the delay until contacts and obstacles have been looked at
        // again.
        Run(0.25f);
        return detection.IsSeenByEnemies();
    }

    BattleActor& actor = Sighted(Enemy, {});
    BattleActorDetection& detection = actor.RequireComponent<BattleActorDetection>();
};

TEST_F(ActorDetectionTest, TheCapsulesFollowThePerception)
{
    const auto capsules = actor.GetTransform().Find("SightColliders")->GetObject().GetComponents<CapsuleCollider>();
    const auto radii = [&] { return std::pair(capsules[0]->Radius(), capsules[1]->Radius()); };
    // The first capsule is the normal sight and the second the shorter one for cloaked targets.
    // Losing 20 perception would make both negative, so the 2 below is a lower limit.
    EXPECT_EQ(radii(), std::pair(18.5f, 6.5f));
    EXPECT_TRUE(BattleActorDetection::IsEnemySightCollider(*capsules[0]));
    EXPECT_FALSE(BattleActorDetection::IsCloakedSightCollider(*capsules[0]));
    EXPECT_TRUE(BattleActorDetection::IsCloakedSightCollider(*capsules[1]));

    Apply(actor, {.PerceptionAdd = -20.0f});
    EXPECT_EQ(radii(), std::pair(2.0f, 2.0f));
}

TEST_F(ActorDetectionTest, IsSeenByEnemiesInRangeAndWhenCloakedOnlyFromNearby)
{
    // Stands close by, but is on the same team and so must not count as a watcher.
    Sighted(Enemy, {2, 0, 0});
    Transform& watcher = Sighted(Ally, {0, 0, 25}).GetTransform();
    EXPECT_FALSE(IsSeenSoon());
    // 10 lies inside the normal radius of 18.5 but outside the 6.5 for the cloaked. That is why
    // the cloak hides the actor here and no longer at 5.
    watcher.SetPosition({0, 0, 10});
    EXPECT_TRUE(IsSeenSoon());
    Apply(actor, {.Cloaked = true});
    EXPECT_FALSE(IsSeenSoon());
    watcher.SetPosition({0, 0, 5});
    EXPECT_TRUE(IsSeenSoon());
    EXPECT_EQ(Journal(), "changed changed changed");

    Apply(actor, {.Invisible = true});
    EXPECT_FALSE(IsSeenSoon());
    EXPECT_TRUE(actor.Detection().IsDetectedByEnemies()) << "the battle asks the default detection";
    // The invisibility is still applied, so this shows that AlwaysVisible wins over it.
    Apply(actor, {.AlwaysVisible = true});
    EXPECT_TRUE(IsSeenSoon());
}

TEST_F(ActorDetectionTest, HighObstaclesHideOnlyTheNormalRankAndOnlyFromAllWatchers)
{
    Sighted(Ally, {0, 0, 10});
    EXPECT_TRUE(IsSeenSoon());
    BuildWall(5.0f);
    EXPECT_FALSE(IsSeenSoon());

    // Looks from the side, past the wall. One watcher with a clear view is enough.
    BattleActor& flanker = Sighted(Ally, {10, 0, 0});
    EXPECT_TRUE(IsSeenSoon());
    Destroy(flanker.GetObject());
    EXPECT_FALSE(IsSeenSoon());

    actor.Stats().Rank = GameCharacterRank::Boss;
    EXPECT_TRUE(IsSeenSoon());
}

TEST_F(ActorDetectionTest, AWatcherThatLeavesWithoutALeaveIsForgotten)
{
    // Walls matter for the normal rank but not for a boss, so both ways of deciding have to forget
    // a lost watcher.
    for (const GameCharacterRank rank : {GameCharacterRank::Normal, GameCharacterRank::Boss}) {
        actor.Stats().Rank = rank;
        BattleActor& watcher = Sighted(Ally, {0, 0, 10});
        EXPECT_TRUE(IsSeenSoon());
        watcher.GetObject().SetActive(false);
        EXPECT_FALSE(IsSeenSoon()) << "put away";
        watcher.GetObject().SetActive(true);
        EXPECT_TRUE(IsSeenSoon());
        // The three lines run without a step between them, so the watcher is never seen as gone.
        // Contacts from the old place have to be dropped all the same.
        watcher.GetObject().SetActive(false);
        watcher.GetTransform().SetPosition({0, 0, 40});
        watcher.GetObject().SetActive(true);
        EXPECT_FALSE(IsSeenSoon()) << "put away and back elsewhere at once";
        watcher.GetTransform().SetPosition({0, 0, 10});
        EXPECT_TRUE(IsSeenSoon());
        Destroy(watcher.GetObject());
        EXPECT_FALSE(IsSeenSoon()) << "destroyed";
    }

    const BattleActor& watcher = Sighted(Ally, {0, 0, 10});
    EXPECT_TRUE(IsSeenSoon());
    actor.GetObject().SetActive(false);
    // The watcher moves off while the watched actor is inactive and cannot notice it leave.
    watcher.GetTransform().SetPosition({0, 0, 40});
    Step(2);
    actor.GetObject().SetActive(true);
    EXPECT_FALSE(IsSeenSoon()) << "it left while the watched one was away";
}

TEST_F(ActorDetectionTest, TheBlindNeitherWatchNorSeeTheirEnemies)
{
    BattleActor& watcher = Sighted(Ally, {0, 0, 10});
    const auto& sight = watcher.RequireComponent<BattleActorDetection>();
    EXPECT_TRUE(IsSeenSoon());
    EXPECT_TRUE(sight.CanSee(&detection));

    Apply(watcher, {.Blind = true});
    EXPECT_FALSE(IsSeenSoon());
    EXPECT_FALSE(sight.CanSee(actor));
    // Blindness only hides enemies, and an actor on the watcher's own team stays visible.
    EXPECT_TRUE(sight.CanSee(Actor(Ally)));

    EXPECT_TRUE(sight.IsSeenByPlayer());
    EXPECT_FALSE(detection.IsSeenByPlayer()) << "there is no player";
}

TEST_F(ActorDetectionTest, AStealthBreakRunsDownOnlyWhileUnseen)
{
    detection.BreakStealth();
    detection.BreakStealth();
    EXPECT_EQ(Journal(), "changed");
    // A break lasts about 2 seconds. 1.9 are used up here, the second in plain view does not
    // count, and the 0.2 further down bring it to an end.
    Run(1.9f);
    Apply(actor, {.AlwaysVisible = true});
    Run(1.0f);
    Cancel(actor, {.AlwaysVisible = true});
    EXPECT_TRUE(detection.IsDetectedByEnemies());

    // Empties the journal of the changes caused by AlwaysVisible.
    Journal();
    Run(0.2f);
    EXPECT_FALSE(detection.IsDetectedByEnemies());
    EXPECT_EQ(Journal(), "changed");

    detection.BreakStealth();
    // Ends a fresh break at once, without a step.
    detection.BecomesInvisible();
    EXPECT_FALSE(detection.IsDetectedByEnemies());
}

}  // namespace
}  // namespace battle::actor_test
