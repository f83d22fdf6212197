// Whole fights between animated characters that shoot at each other.

#include "battle/fx/character_fx.h"
#include "engine/animation/animator.h"
#include "engine/math/random.h"
#include "engine/rendering/material.h"
#include "engine/rendering/sprite_renderer.h"
#include "library/pooling/pool.h"
#include "stage.h"
#include "support/battle/battle_test.h"
#include "support/library/nav_map.h"
#include "support/pictures.h"

namespace battle {
namespace {

using namespace engine;
using library::Pool;

// The sparks are placed once, at the spot of the hit, and do not follow the character. They live
// for 0.25 s and are yellow, so they do not add to the white that the first test measures.
constexpr std::string_view SparksData = R"({"components": {
    "HitFX": {"_followCharacter": "SpawnPosition"},
    "ParticleSystem": {"_duration": 0.1, "_bursts": [{"Count": 12}], "_lifetime": 0.25, "_speed": [4, 7], "_size": 0.2,
                       "_colors": ["#ffd23d"]},
    "ParticleRenderer": {"_sprite": "sprites/fx/spark.svg"}}})";

// The hit volume and the look both start disabled, which is the state a projectile expects to find
// them in. At 12 units per second over at most 8 units, an arrow that meets nobody flies for about
// 0.67 s. "./Look" points at the arrow's own child instead of a separate asset.
constexpr std::string_view ArrowData = R"({"layer": "HitEffectPhysic",
    "components": {
        "BoxCollider": {"_isTrigger": true, "_center": [0, 1, 0], "_size": [0.3, 2, 0.4]},
        "CharacterAreaHit": {"enabled": false, "_hitElement": "Ranged", "_maxHitCount": 1, "_hitFXPrefab": "sparks.json"},
        "DirectionalProjectile": {"_spawnDirection": "TowardTarget", "_speedOverTime": 12, "_maxDistance": 8,
                                  "_projectileFXPrefab": "./Look"}},
    "children": {"Look": {
        "components": {"ProjectileFX": {"enabled": false, "_shotHeight": 1}},
        "children": {
            "Shaft": {"extends": "models/projectiles/arrow.glb"},
            "Trail": {"components": {"TrailRenderer": {"_width": 0.1, "_endColor": "#ffffff00"}, "AutoClearTrail": {}}}}}}})";

// The attack range of 3.5 is far below the 10 units between the spawn points of the tests, so the
// characters have to walk before the first shot. The data names arrow.json and puff.json, which
// must have been written by then.
constexpr std::string_view ArcherData = R"({"layer": "CharacterPhysic.Default",
    "components": {
        "CharacterController": {}, "CharacterControllerNavigator": {},
        "BattleActorStats": {"Team": "Ally", "MaxHPBase": 35, "MovementSpeed": 3, "AttackRange": 3.5,
                             "_actions": ["./Attack"]},
        "BattleActor": {}},
    "children": {
        "Attack": {"components": {"AttackAction": {"ProjectileGroup": {"Projectile": "arrow.json"}}}},
        "Model": {"extends": "models/characters/minion.glb", "components": {
            "Animator": {"_controller": "animations/character.json"},
            "CharacterAnimation": {"_characterAnimationInfo": "animations/character_info.json"},
            "CharacterFX": {"_height": 1.5, "_fxRadius": 0.4, "_deathFXAlly": "puff.json", "_deathFXEnemy": "puff.json"}}}}})";

// Takes speed, range and attack from the archer and swaps the model for another one with its own
// Animator and CharacterFX. With 25 HP against 35 and an attack delay of its own, the goblin is
// the one that is expected to fall first.
constexpr std::string_view GoblinData = R"({"extends": "archer.json",
    "components": {"BattleActorStats": {"Team": "Enemy", "MaxHPBase": 25, "AttackDelay": 1.3}},
    "children": {"Model": null, "Goblin": {"extends": "models/characters/grunt_2.glb", "components": {
        "Animator": {"_controller": "animations/character.json"},
        "CharacterAnimation": {"_characterAnimationInfo": "animations/character_info.json"},
        "CharacterFX": {"_height": 1.4, "_fxRadius": 0.4, "_deathFXEnemy": "puff.json"}}}}})";

class FightTest : public support::BattleTest {
protected:
    // The order matters: the puff, sparks and arrow are written before the originals that name
    // them, and the archer is stored under its path before the goblin extends it.
    FightTest()
    {
        WriteAsset("puff.json", support::PuffData);
        WriteAsset("sparks.json", SparksData);
        WriteAsset("arrow.json", ArrowData);
        // Each flash is a curve of time and strength. The fast one stays full until 0.05 s and is
        // gone at 0.2 s, the heavy one at 0.3 s; the waits in the first test are chosen around
        // these times.
        SetResources(R"("_fastFlash": [[0, 1], [0.05, 1], [0.2, 0]], "_heavyFlash": [[0, 1], [0.1, 1], [0.3, 0]])");
        archerOriginal = Store<BattleActor>("archer.json", ArcherData);
        goblinOriginal = Store<BattleActor>(GoblinData);
        const support::NavMap map;
        map.Build();
        // A green ground keeps the share of white pixels low, so that a flash on a small character
        // still stands out.
        map.Root().GetObject().GetComponentInChildren<MeshRenderer>()->OwnMaterial().SetMainColor({0.4f, 0.65f, 0.3f});
        // A fixed seed makes the fights run the same way each time.
        Random::Seed(7);
    }

    /// Everybody goes for the longest-serving enemy, until `isDone()`.
    template <class Condition>
    bool FightUntil(Condition isDone, float seconds = 30.0f, float frameTime = FrameTime)
    {
        // The orders are given again whenever the condition is checked, so an actor whose enemy
        // has fallen turns to the next one. Orders come before `isDone()`, which therefore sees
        // the state after them.
        return RunUntil(
            [&] {
                for (const Ref<BattleActor>& actor : battle.Characters()) {
                    if (const auto& enemies = battle.GetEnemyCharacters(*actor); !enemies.empty())
                        actor->Attack(*enemies.front());
                }
                return isDone();
            },
            seconds, frameTime);
    }

    static bool Plays(const BattleActor& actor, std::string_view state)
    {
        return actor.GetComponentInChildren<Animator>()->CurrentState().NameId == AnimationId(state);
    }

    Ref<BattleActor> archerOriginal;
    Ref<BattleActor> goblinOriginal;
};

// Each life goes through walking, shooting, being hit, dying and returning to the pool, and
// compares pictures to see the flash. The second life runs on the pooled copies of the first, so
// any state left over from it would show up here.
TEST_F(FightTest, TwoCharactersWalkUpShootFlashAndOneFallsInEachOfItsLives)
{
    support::Pictures pictures({640, 360});
    const support::Stage stage(*this);
    Build(R"({"rotation": [55, 30, 0], "components": {"Light": {"_color": "#c4c0b0"}}})");

    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        BattleActor& archer = SpawnActor(*archerOriginal, {-5, 0, 0});
        BattleActor& goblin = SpawnActor(*goblinOriginal, {5, 0, 0});
        const auto whiteShare = [&] { return pictures.Take().ShareOf(Colors::White, 0.02f); };

        // By x = 3.5 the goblin has walked 1.5 units. If the archer has done the same they are
        // still about 7 units apart, twice the attack range, so "Move" is the state to expect.
        ASSERT_TRUE(FightUntil([&] { return goblin.GetTransform().Position().x < 3.5f; }));
        EXPECT_TRUE(Plays(goblin, "Move"));
        // The baseline has to be taken before the first arrow hits, while nobody flashes.
        const float calmShare = whiteShare();

        ASSERT_TRUE(FightUntil([&] { return battle.ProjectilesTransform()->ChildCount() > 0; }));
        EXPECT_TRUE(Plays(archer, "Light1") || Plays(goblin, "Light1"));
        // In 0.12 s an arrow covers about 1.4 units, so the picture is drawn with it and its trail
        // in the air.
        Run(0.12f);
        pictures.Take();

        ASSERT_TRUE(FightUntil([&] { return goblin.HP() < goblin.MaxHP(); }));
        Step(2);
        EXPECT_GT(whiteShare(), calmShare + 0.005f);

        ASSERT_TRUE(FightUntil([&] { return !goblin.IsAlive(); }));
        // Longer than the 0.3 s of the heavy flash, so the white must be back at the baseline
        // while the body still lies there.
        Run(1.2f);
        EXPECT_TRUE(Plays(goblin, "Die"));
        EXPECT_LT(whiteShare(), calmShare + 0.001f);

        ASSERT_TRUE(RunUntil([&] { return goblin.IsUnspawned(); }, 1.5f));
        Run(0.15f);
        pictures.Take();
        EXPECT_TRUE(archer.IsAlive());
        // The winner does not leave by itself. It is put away by hand, and the second that follows
        // lets arrows and puffs end before the pool is counted.
        archer.ForceUnspawn();
        Run(1.0f);
        EXPECT_EQ(Pool::Instance().SpawnedCount(), 0);
    }
    // One copy means that the second goblin was the first one used again.
    EXPECT_EQ(Pool::Instance().CopiesOf(*goblinOriginal).size(), 1u);
}

TEST_F(FightTest, AfterALongSkirmishAllIsBackInAPoolThatHasStoppedGrowing)
{
    constexpr float CoarseFrame = 1.0f / 20.0f;
    std::vector<int> objectCounts;
    for (int round = 0; round < 10; ++round) {
        for (const float z : {-3.0f, -1.0f, 1.0f, 3.0f}) {
            BeginSpawn(*archerOriginal, {-5, 0, z});
            SpawnActor(*goblinOriginal, {5, 0, z});
        }

        // Every other round is broken off with arrows in the air and bodies on the ground.
        const std::size_t survivors = round % 2 == 0 ? 0 : 2;
        // The round ends when the weaker side is down to `survivors`: to nobody in even rounds, to
        // two of four in odd ones.
        ASSERT_TRUE(FightUntil(
            [&] { return std::min(battle.AllyCharacters().size(), battle.EnemyCharacters().size()) <= survivors; },
            60.0f, CoarseFrame));
        // Gives the fallen time to leave by themselves; a round that is broken off skips this on
        // purpose.
        if (survivors == 0)
            Run(3.0f, CoarseFrame);
        for (const Ref<BattleActor>& actor : Scene::FindComponents<BattleActor>())
            actor->ForceUnspawn();

        Run(2.0f, CoarseFrame);
        ASSERT_EQ(Pool::Instance().SpawnedCount(), 0);
        objectCounts.push_back(Scene::ObjectCount());
    }
    // Four rounds are allowed to fill the pool, and the six after them may not add an object.
    // Rounds 3 and 9 are both broken-off ones, so like is compared with like.
    EXPECT_EQ(objectCounts.back(), objectCounts[3]);
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST_F(FightTest, TheShippedBarrierShowsWhileItHoldsAndTheShippedBlockReturnsToThePool)
{
    support::Pictures pictures({640, 360});
    const support::Stage stage(*this);
    Build(R"({"rotation": [55, 30, 0], "components": {"Light": {"_color": "#c4c0b0"}}})");
    SetResources(R"("_barrierFieldPrefab": "Prefabs/FX/barrier.json", "_block": "Prefabs/FX/block.json")");
    BattleActor& archer = SpawnActor(*archerOriginal, {-3, 0, 0});
    BattleActor& guard = SpawnActor(Store<BattleActor>(
        R"({"extends": "archer.json", "components": {"BattleActorStats": {"MaxBPBase": 10, "BlockRange": "Wide"}}})"));
    // The guard must face the archer, because blocking depends on the direction that a blow comes
    // from.
    guard.LookAt(archer.GetTransform(), true);
    Run(1.0f);
    const auto& bubble =
        guard.GetTransform().Find("Barrier/Bubble/Skin")->GetObject().RequireComponent<SpriteRenderer>();

    // Two blows of 5 use up the 10 barrier points. The bubble is therefore visible before each of
    // them, with 10 and then 5 points left, and fully transparent afterwards.
    for (int blow = 0; blow < 2; ++blow) {
        pictures.Take();
        EXPECT_GT(bubble.GetColor().a, 0.5f);
        Damage(guard, 5, &archer);
        Run(1.0f);
    }
    EXPECT_EQ(bubble.GetColor().a, 0.0f);

    // Counted only after the barrier has broken, so that the third blow adds nothing but the block
    // effect: one more object after 0.1 s, and none after a further second.
    const int spawnedCount = Pool::Instance().SpawnedCount();
    ASSERT_EQ(Damage(guard, 5, &archer).Detail, HitResultDetail::Blocked);
    Run(0.1f);
    pictures.Take();
    EXPECT_EQ(Pool::Instance().SpawnedCount(), spawnedCount + 1);
    Run(1.0f);
    EXPECT_EQ(Pool::Instance().SpawnedCount(), spawnedCount);
}

}  // namespace
}  // namespace battle
