/*
 * Builds one wall with an animator, hit and destruction effects and hidden debris, then damages it
 * and follows the effects through the pool. A fall ends with the wall's object inactive and its
 * debris moved under the battle's effect transform, and a rebuild activates the same object again.
 * Tests can so send one wall through several falls and compare them.
 */
#include "battle/fx/poolable_particle_fx.h"
#include "battle/fx/rigidbody_explosion_fx.h"
#include "battle/hits/hit_result.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "library/pooling/pool.h"
#include "stage.h"
#include "support/battle/battle_test.h"

namespace battle {
namespace {

using namespace engine;
using library::Pool;
using support::Near;

class BuildingFXTest : public support::BattleTest {
protected:
    static constexpr Vector3 WallPosition{2.0f, 0.0f, 1.0f};
    static constexpr Vector3 PiecePosition{1.0f, 0.5f, 0.0f};

    BattleActor& BuildWall()
    {
        // The effect assets are written before the actor that refers to them by path is created.
        WriteAsset("chips.json", support::PuffData);
        WriteAsset("dust.json", support::PuffData);
        BattleActor& actor = Instantiate(StoreActor(Ally, {.Children = R"("Model": {
            "components": {
                "Animator": {"_controller": {"type": "AnimatorController", "_parameters": {"Hit": "Trigger"},
                                             "_layers": [{"States": [{"Name": "Rest"}]}]}},
                "BuildingFX": {"_hitFX": "chips.json", "_destructionFX": "dust.json",
                               "_rigidbodyExplosionFX": "./Debris", "_hitFXPositionTransform": "./Face"}},
            "children": {
                "Face": {"position": [0, 1, 0.5]},
                "Debris": {"active": false, "position": [0, 5, 0],
                    "components": {"RigidbodyExplosionFX": {"_shrinkBeforeUnspawn": true}},
                    "children": {"Piece": {"layer": "FXPhysic", "position": [1, 0.5, 0], "scale": 2,
                                           "components": {"BoxCollider": {}, "Rigidbody": {}}}}}}})"}),
                                         WallPosition, NoRotation);
        Step();
        return actor;
    }

    // Kills the wall and waits until its object is switched off. A failed assertion returns from
    // this helper only, so the calling test goes on.
    void Fell()
    {
        Damage(wall, 1000);
        ASSERT_TRUE(RunUntil([&] { return !wall.GetObject().IsActiveSelf(); }, 1.0f));
    }

    void Rebuild()
    {
        wall.GetObject().SetActive(true);
        Step();
    }

    // Counts playing effects as children of the effect transform. Debris moves there too, so it is
    // part of the count.
    int PlayingFXCount() const { return battle.FXTransform()->ChildCount(); }

    support::Stage stage{*this};
    BattleActor& wall = BuildWall();
    // The members are initialised in this order, each from the one before. The debris is inactive
    // in the wall's definition, so the search has to include inactive objects.
    RigidbodyExplosionFX& debris = *wall.GetComponentInChildren<RigidbodyExplosionFX>(Search::IncludeInactive);
    Transform& piece = debris.GetTransform().Child(0);
};

TEST_F(BuildingFXTest, OnlyDamageJoltsItAndThePreloadedChipsComeBack)
{
    Animator& animator = *wall.GetComponentInChildren<Animator>();
    // A heal is a hit too, but must start neither animation, effect nor shake.
    wall.ApplyHit(5, 0, HitElement::RegenHP, 0.0f, nullptr, false);
    EXPECT_FALSE(animator.GetBool(AnimationId("Hit")));
    EXPECT_EQ(PlayingFXCount(), 0);
    EXPECT_FALSE(stage.Shakes());

    Damage(wall, 5);
    EXPECT_TRUE(animator.GetBool(AnimationId("Hit")));
    ASSERT_EQ(PlayingFXCount(), 1);
    // The chips appear at `Face`: (2, 0, 1) + (0, 1, 0.5) = (2, 1, 1.5).
    EXPECT_TRUE(Near(battle.FXTransform()->Child(0).Position(), WallPosition + Vector3(0, 1, 0.5f)));
    EXPECT_TRUE(stage.Shakes());

    Run(1.0f);
    // The count is full again only when the copy that played has returned.
    EXPECT_EQ(Pool::Instance().FreeCount(Assets::Load<PoolableParticleFX>("chips.json")), 10);
}

TEST_F(BuildingFXTest, EveryFallIsTheSameBurstAlsoWhenTheLastOneIsNotOver)
{
    std::optional<Vector3> firstVelocity;
    // In the middle round the wall is rebuilt after 2 seconds, while the debris still flies, so
    // the third fall has to start from an unfinished burst.
    for (const bool isCutShort : {false, true, false}) {
        Fell();
        EXPECT_EQ(debris.GetTransform().Parent(), battle.FXTransform());
        // The debris is defined 5 above the wall, but the burst starts at the wall's own position:
        // the piece is at (3, 0.5, 1).
        EXPECT_TRUE(Near(piece.Position(), WallPosition + PiecePosition));
        const Vector3 velocity = debris.Rigidbodies().at(0)->Velocity();
        EXPECT_GT(velocity.x, 1.0f);
        // The first round compares the velocity with itself; later rounds compare it with the
        // round before.
        EXPECT_TRUE(Near(velocity, firstVelocity.value_or(velocity)));
        firstVelocity = velocity;

        Run(2.0f);
        EXPECT_GT(piece.Position().x, WallPosition.x + 2.0f);
        if (!isCutShort) {
            Run(1.75f);
            // After 3.75 seconds the piece has shrunk from 2 to about 1. At 4.1 seconds the debris
            // is put away, and its scale must be 2 again for the next fall.
            EXPECT_TRUE(Near(piece.LocalScale(), Vectors::One, 0.1f));
            Run(0.35f);
            EXPECT_EQ(PlayingFXCount(), 0);
            EXPECT_TRUE(Near(piece.LocalScale(), Vector3(2.0f)));
        }
        Rebuild();
    }
}

TEST_F(BuildingFXTest, FallsAgainAfterThePoolHasDestroyedItsDebris)
{
    Fell();
    // Long enough for the burst to end, since the pool destroys only what is unspawned. From the
    // next call on, `debris` and `piece` may refer to destroyed objects, so the test leaves them
    // alone.
    Run(5.0f);
    Pool::Instance().DestroyAllUnspawnedOriginals();
    Rebuild();
    Fell();
    EXPECT_EQ(Pool::Instance().CopiesOf(Assets::Load<PoolableParticleFX>("dust.json")).size(), 1u);
}

TEST_F(BuildingFXTest, StaysStandingWhenItIsKilledInAPause)
{
    battle.SetIsPaused(true);
    Damage(wall, 1000);
    // The wall loses its life during the pause, but the fall itself does not take place.
    Run(1.0f);
    EXPECT_FALSE(wall.IsAlive());
    EXPECT_TRUE(wall.GetObject().IsActiveSelf());
    EXPECT_FALSE(debris.GetObject().IsActiveSelf());
}

TEST_F(BuildingFXTest, DebrisFliesAwayFromAGivenOrigin)
{
    // The origin is at x = 4 and the piece at x = 3, so it is pushed towards negative x, opposite
    // to an ordinary fall.
    debris.PlayExplosion(WallPosition + Vector3(2, 0, 0));
    EXPECT_LT(debris.Rigidbodies().at(0)->Velocity().x, -1.0f);
}

}  // namespace
}  // namespace battle
