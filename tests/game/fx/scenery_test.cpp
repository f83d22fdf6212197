/*
 * Checks scenery and effect components by building them from JSON, letting time pass with Step or
 * Run, and reading back transforms, colors and materials. Random looks are sampled over many
 * copies. The first fixture's constructor writes the camera asset, so it is there before a test
 * asks for the camera's instance. The second fixture adds a house of three pieces and walkers that
 * touch them; it works through trigger contacts, so it steps after placing a walker.
 */
#include <set>

#include "battle/battle_actor_effects.h"
#include "battle/battle_resources.h"
#include "battle/effects/effect.h"
#include "battle/fx/water_reflection_fx.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "game/fx/look_at_target.h"
#include "game/fx/portable_drill_fx.h"
#include "game/fx/props.h"
#include "game/fx/randomizers.h"
#include "game/fx/see_through.h"
#include "game/fx/tornado_fx.h"
#include "game/register.h"
#include "library/camera/target_camera.h"
#include "support/battle/battle_test.h"
#include "support/pictures.h"

namespace game {
namespace {

using namespace engine;
using support::Near;

class SceneryTest : public support::BattleTest {
protected:
    SceneryTest() : BattleTest(RegisterGame)
    {
        // The eye sits 6 behind the pivot and clears to blue, a color that the see-through test
        // looks for in its picture. The UI and reflection roles share one disabled camera.
        WriteAsset("Prefabs/[TARGET-CAMERA].json", R"({"components": {"TargetCamera": {
                "_targetTransform": "./Pivot", "_positionTransform": "./Pivot/Eye", "_mainCamera": "./Pivot/Eye",
                "_uiCamera": "./Pivot/Eye/Other", "_reflectionCamera": "./Pivot/Eye/Other"}},
            "children": {"Pivot": {"children": {"Eye": {"tag": "MainCamera", "position": [0, 0, -6],
                "components": {"Camera": {"_backgroundColor": "#0000ff"}},
                "children": {"Other": {"components": {"Camera": {"enabled": false}}}}}}}}})");
    }

    battle::BattleActor& SpawnVisibleActor(Vector3 position)
    {
        // The tests that use the actor's BattleActorFX spawn it this way, with a model that has a
        // height and a radius.
        return SpawnActor(Enemy, position, {.Children = R"("Model": {"components": {
            "CharacterBaseFX": {"_height": 2, "_fxRadius": 0.3}}})"});
    }

    static SceneObject& Child(const SceneObject& parent, std::string_view path)
    {
        // The result of the search is dereferenced at once, so the path must exist. Inactive
        // children can be named too, as "Late" and "Outline" are.
        return parent.GetTransform().Find(path)->GetObject();
    }
};

TEST_F(SceneryTest, AnAimFollowsTheActorBeforeThePointAndRestsWithoutEither)
{
    // With this correction it is the right axis that ends up on the target, so the checks below
    // read Right().
    auto& aim = Build<LookAtTarget>(R"({"components": {"LookAtTarget": {"_eulerCorrection": [0, 90, 0]}}})");
    EXPECT_FALSE(aim.IsEnabled());
    battle::BattleActorFX& actor = *SpawnVisibleActor({0, 0, 4}).GetBattleActorFX();

    aim.SetTargetActor(actor);
    // The point is set last and lies on the opposite side, yet the actor must win: precedence does
    // not hang on the order of the calls.
    aim.SetTargetPosition(Vector3(0, 0, -3));
    Step();
    EXPECT_GT(aim.GetTransform().Right().x, 0.5f) << "it swings from where it aimed";
    Run(1.5f);
    EXPECT_TRUE(Near(aim.GetTransform().Right(), glm::normalize(actor.Center())));

    aim.SetTargetActor(nullptr);
    Run(1.5f);
    EXPECT_TRUE(Near(aim.GetTransform().Right(), {0, 0, -1}));

    aim.SetTargetPosition(std::nullopt);
    // With both targets gone the aim stays enabled for about half a second more: still on after
    // 0.45 s, off by 0.55 s.
    Run(0.45f);
    EXPECT_TRUE(aim.IsEnabled());
    Run(0.1f);
    EXPECT_FALSE(aim.IsEnabled());
}

TEST_F(SceneryTest, AReflectionSlidesBackAndFadesAsItsActorRisesAndComesBackFromThePoolUnbound)
{
    auto& original = Assets::Load<battle::WaterReflectionFX>("Prefabs/FX/water_reflection.json");
    battle::BattleActor& actor = SpawnVisibleActor({2, 0, 3});
    auto& reflection = static_cast<battle::WaterReflectionFX&>(original.Spawn());
    reflection.SetCharacter(&actor);
    const auto& sprite = *reflection.GetComponentInChildren<SpriteRenderer>();
    EXPECT_TRUE(Near(sprite.GetTransform().LocalScale(), {0.98f, 1.12f, 2.8f}));

    actor.GetBattleActorFX()->SetModifierAltitude(1.0f);
    Run(1.0f);
    // The actor stands at z 3. At an altitude of 1 the reflection belongs one unit nearer, at z 2,
    // with an alpha of 0.5.
    EXPECT_TRUE(Near(reflection.GetTransform().Position(), {2, 0, 2}));
    EXPECT_NEAR(sprite.GetColor().a, 0.5f, 0.002f);

    reflection.Unspawn();
    // The pool must hand out the same instance again. It comes back inactive, as no character is
    // bound to it, and SetCharacter switches it on.
    ASSERT_EQ(&original.Spawn(), &reflection);
    EXPECT_FALSE(reflection.GetObject().IsActiveInHierarchy());
    reflection.SetCharacter(&actor);
    EXPECT_TRUE(reflection.GetObject().IsActiveInHierarchy());
}

TEST_F(SceneryTest, TheLastAreaEnteredSetsTheHeightAndLeavingEitherRestoresIt)
{
    // The boxes are 4 wide, so they cover x from 2 to 6 and from 4 to 8 and overlap between 4 and
    // 6.
    for (const auto& [x, offset] : {std::pair{4, 0.5f}, {6, 1.0f}}) {
        Build(fmt::format(R"({{"position": [{}, 0, 0], "components": {{"BoxCollider": {{"_size": [4, 4, 4],
            "_isTrigger": true}}, "AltitudeModifierArea": {{"_altitudeModifier": {}}}}}}})",
                          x, offset));
    }
    SceneObject& wader =
        Build(R"({"components": {"SphereCollider": {"_radius": 0.1}, "Rigidbody": {"_isKinematic": true},
        "AltitudeModifiable": {"_target": "./Body"}}, "children": {"Body": {"position": [0, 2, 0]}}})");
    // The body starts at 2. At x 3 it gains 0.5 from the first area, and at 5 the second, entered
    // last, makes it 3. At 7 the wader is still inside the second area, but leaving the first has
    // already restored 2.
    for (const auto& [x, height] : {std::pair{3.0f, 2.5f}, {5.0f, 3.0f}, {7.0f, 2.0f}}) {
        wader.GetTransform().SetPosition({x, 0, 0});
        Run(0.2f);
        EXPECT_EQ(Child(wader, "Body").GetTransform().LocalPosition().y, height) << x;
    }
}

TEST_F(SceneryTest, RunSmokeStopsInWater)
{
    battle::BattleActor& actor =
        SpawnActor(Enemy, {}, {.Children = R"("Smoke": {"extends": "Prefabs/FX/run_smoke.json"})"});
    // The water tag is what hides the smoke. The effect lasts 0.5 s, so the run of 1 s further
    // down outlives it and the smoke returns.
    auto& wet = Store<battle::Effect>(R"({"type": "StatsEffect", "_duration": 0.5, "_tags": ["tags/water.json"]})");
    const SceneObject& smoke = Child(actor.GetObject(), "Smoke");

    ASSERT_TRUE(actor.Effects().Add(wet, nullptr));
    Step();
    EXPECT_FALSE(smoke.IsActiveInHierarchy());
    Run(1.0f);
    EXPECT_TRUE(smoke.IsActiveInHierarchy());
}

TEST_F(SceneryTest, PropsDressThemselvesAtCreation)
{
    // Held in a Ref, which turns empty once the object is destroyed, so the checks can tell a
    // culled prop from one that was kept.
    const Ref<SceneObject> away = Build(R"({"components": {"PropsCulling": {}}})");
    const Ref<SceneObject> facing = Build(R"({"rotation": [0, 90, 0], "components": {"PropsCulling": {}}})");
    // The yaw has to be set before the step. It matches the rotation of the prop that stays, and
    // the sky takes it as its y angle while keeping its own tilt of 10 about x.
    library::TargetCamera::Instance().SetYaw(90.0f);
    SceneObject& dirt = Build(R"({"components": {"SpriteRenderer": {"_size": [2, 3]},
        "DirtGround": {"_borderSpriteRenderer": "./Border"}}, "children": {"Border": {"components": {"SpriteRenderer": {}}}}})");
    SceneObject& sky = Build(R"({"position": [5, 5, 5], "rotation": [10, 0, 0], "components": {"SkyboxTracker": {}}})");
    Step();

    EXPECT_FALSE(away);
    EXPECT_TRUE(facing);
    EXPECT_TRUE(Near(Child(dirt, "Border").GetTransform().LocalPosition(), {0.25f, 0, 0.01f}));
    EXPECT_FLOAT_EQ(Child(dirt, "Border").RequireComponent<SpriteRenderer>().Size().y, 2.95f);
    EXPECT_TRUE(Near(sky.GetTransform().Position(), library::TargetCamera::Instance().CurrentPosition()));
    EXPECT_TRUE(Near(sky.GetTransform().LocalEulerAngles(), {10, 90, 0}, 0.01f));
}

TEST_F(SceneryTest, CopiesOfARandomisedPropCoverEveryLook)
{
    // Variant A is stored inactive and B active, so a copy that keeps A must also switch it on.
    SceneObject& original = Store(R"({"components": {
            "PropsRandomizer": {"_variantsMeshTransforms": ["./A", "./B"], "_propsReflectionTransform": "./Mirror", "_isRock": true},
            "SpriteRenderer": {"_materials": ["materials/sprite.json"]},
            "RandomizeTile": {"_tileSprites": ["sprites/fx/leaf.svg", "sprites/fx/star.svg"]},
            "RandomizeRendererColor": {"_color1": "#ff0000", "_color2": "#0000ff"}},
        "children": {"A": {"active": false}, "B": {}, "Mirror": {}}})");
    std::set<std::string> variants;
    std::set<int> heights, turns;
    std::set<std::pair<const Sprite*, bool>> tiles;
    // Sixty copies make a missed look very unlikely: one of four equally likely outcomes stays
    // away with a chance of 0.75 to the power of 60, about 3 in 100 million.
    for (int i = 0; i < 60; ++i) {
        SceneObject& prop = Instantiate(original);
        Step();
        // Of the three children one variant has been removed, which leaves the kept one at index 0
        // and the mirror after it.
        ASSERT_EQ(prop.GetTransform().ChildCount(), 2);
        const Transform& kept = prop.GetTransform().Child(0);
        EXPECT_TRUE(kept.GetObject().IsActiveInHierarchy());
        EXPECT_EQ(kept.LocalScale(), Child(prop, "Mirror").GetTransform().LocalScale());
        variants.insert(kept.GetObject().Name());
        // Counted in tenths, so scales from 1.0 to 1.2 appear as 10, 11 and 12.
        heights.insert(RoundToInt(kept.LocalScale().y * 10.0f));
        // An angle just below 360 rounds to 360; the remainder counts it as 0 instead of as a
        // fifth turn.
        turns.insert(RoundToInt(kept.LocalEulerAngles().y) % 360);

        const auto& tile = prop.RequireComponent<SpriteRenderer>();
        // Two sprites, each flipped on both axes or not, give the four looks expected at the end.
        tiles.emplace(tile.GetSprite(), tile.FlipX() && tile.FlipY());
        EXPECT_FALSE(prop.GetComponent<RandomizeTile>());
        // Any blend of pure red and pure blue has red and blue parts that add up to 1, whatever
        // the weight.
        EXPECT_NEAR(tile.SharedMaterial()->MainColor().r + tile.SharedMaterial()->MainColor().b, 1.0f, 0.001f);
    }
    EXPECT_EQ(variants.size(), 2u);
    EXPECT_THAT(heights, testing::ElementsAre(10, 11, 12));
    EXPECT_THAT(turns, testing::ElementsAre(0, 90, 180, 270));
    EXPECT_EQ(tiles.size(), 4u);
    // The tint must go to a material of the copy's own; the shared asset stays white.
    EXPECT_EQ(Assets::Load<Material>("materials/sprite.json").MainColor(), Colors::White);
}

TEST_F(SceneryTest, LoopsFollowTheClock)
{
    SceneObject& glint =
        Build(R"({"components": {"ReflectionAnimation": {"_endPosition": [1, 0, 0], "_duration": 1, "_delay": 3},
        "ScaleYoyoAnimation": {}}, "scale": 2})");
    SceneObject& arrow = Build(R"({"components": {"TileArrowAnimation": {"_minY": 1, "_maxY": 3, "_duration": 1}}})");
    struct Moment {
        float Wait, X, Scale, Y;
    };
    // The waits add up to 0.5, 1, 2 and 3.5 s. The glint passes its end position and keeps its
    // pace, so x is 2 after 2 s, and by 3.5 s it has started over and is back at 0.5. The scale
    // swings between 2 and 2.4 and the arrow between 1 and 3, up in one second and down in the
    // next.
    for (const Moment& moment :
         {Moment{0.5f, 0.5f, 2.2f, 2}, {0.5f, 1, 2.4f, 3}, {1, 2, 2, 1}, {1.5f, 0.5f, 2.2f, 2}}) {
        Run(moment.Wait);
        EXPECT_NEAR(glint.GetTransform().LocalPosition().x, moment.X, 0.04f);
        EXPECT_NEAR(glint.GetTransform().LocalScale().y, moment.Scale, 0.02f);
        EXPECT_NEAR(arrow.GetTransform().Position().y, moment.Y, 0.1f);
    }

    // Had the arrow gone on while inactive, it would have come down to 1 by now. It holds its
    // place, and switching it on puts it at its lowest point at once, without a step.
    arrow.SetActive(false);
    Run(0.5f);
    EXPECT_NEAR(arrow.GetTransform().Position().y, 2.0f, 0.1f);
    arrow.SetActive(true);
    EXPECT_EQ(arrow.GetTransform().Position().y, 1.0f);
}

TEST_F(SceneryTest, ATornadoSpinsBlendsInAndMayBeDestroyedMeanwhile)
{
    SceneObject& tornado = Build(R"({"components": {"SkinnedMeshRenderer": {"_materials": ["materials/toon.json"]},
        "TailAnimator": {}, "TornadoFX": {"_bones": ["./Bone"], "_tailAnimator": ".", "_rotationPivot": "./Pivot"}},
        "children": {"Bone": {"position": [0, 1, 0]}, "Pivot": {}}})");
    const auto& tail = tornado.RequireComponent<TailAnimator>();
    Run(0.5f);
    // The blend takes one second, so it is half done here and complete after the next half.
    EXPECT_NEAR(tail.BlendAmount, 0.5f, 0.07f);
    EXPECT_TRUE(Near(Child(tornado, "Pivot").GetTransform().Right(), Vectors::Up));
    EXPECT_NEAR(tornado.RequireComponent<SkinnedMeshRenderer>().OwnMaterial().MainTextureOffset().y, 1.0f, 0.001f);
    Run(0.5f);
    EXPECT_EQ(tail.BlendAmount, 1.0f);

    // Displaces the bone to show that switching the tornado back on restores the position it was
    // built with.
    Child(tornado, "Bone").GetTransform().SetLocalPosition({4, 4, 4});
    tornado.SetActive(false);
    tornado.SetActive(true);
    EXPECT_EQ(Child(tornado, "Bone").GetTransform().LocalPosition(), Vectors::Up);
    // Stops 0.4 s into the new blend, while its routine still runs. Destroying the object must end
    // that one routine, so the count falls by exactly one.
    Run(0.4f);
    const int routines = Routines::RunningCount();
    DestroyNow(tornado);
    Step(2);
    EXPECT_EQ(Routines::RunningCount(), routines - 1);
}

TEST_F(SceneryTest, ADrillsGlowPulsesFromWhenItOverheats)
{
    auto& drill = Build<PortableDrillFX>(R"({"components": {"ParticleSystem": {},
        "SpriteRenderer": {"enabled": false, "_materials": ["materials/sprite.json"]},
        "PortableDrillFX": {"_overheatFXRenderer": ".", "_hitParticleFX": "."}}})");
    const Material& glow = drill.RequireComponent<SpriteRenderer>().OwnMaterial();
    // Idle time before the overheating tells the two clocks apart: a pulse counted from the start
    // of the scene would be read at 1.05 s instead of 0.75 s.
    Run(0.3f);
    drill.SetIsOverheating(true);
    Run(0.75f);
    EXPECT_NEAR(glow.MainColor().a, 0.5f, 0.01f);
    drill.SetIsOverheating(false);
    Run(0.2f);
    // The alpha keeps its last value once the overheating ends, so the pulse must not run on.
    EXPECT_NEAR(glow.MainColor().a, 0.5f, 0.01f);
}

class SeeThroughTest : public SceneryTest {
protected:
    SeeThroughTest()
    {
        WriteAsset("piece.json", R"({"components": {"BoxCollider": {"_isTrigger": true}, "SeeThrough": {
                "_renderersToHide": ["./Wall"], "_gameObjectsToHide": ["./Sign"], "_gameObjectsToShow": ["./Outline"]}},
            "children": {"Sign": {}, "Outline": {"active": false}, "Wall": {"scale": 2, "components": {"MeshRenderer": {
                "_mesh": "models/cubes/cube.glb#Body", "_materials": ["materials/unlit.json"]}}}}})");
        // The pieces stand 20 apart, so a walker touches one at a time, while their common parent
        // makes them one group.
        house = Build(
            R"({"children": {"A": {"extends": "piece.json"}, "B": {"extends": "piece.json", "position": [20, 0, 0]},
            "Late": {"extends": "piece.json", "position": [40, 0, 0], "active": false}}})");
    }

    SceneObject& Walker(float x)
    {
        SceneObject& walker = Build(fmt::format(R"({{"position": [{}, 0, 0], "components": {{"SphereCollider": {{}},
            "Rigidbody": {{"_isKinematic": true}}, "SeeThroughActivator": {{}}}}}})",
                                                x));
        // The steps let the contacts be reported before the test looks at the pieces.
        Step(3);
        return walker;
    }

    bool IsSolid(std::string_view piece) const
    {
        const SceneObject& object = Child(*house, piece);
        // Compares addresses, so any material other than the shipped one counts as a ghost. The
        // sign and the outline must then agree with the wall, which makes each call a check as
        // well as a question.
        const bool isSolid = Child(object, "Wall").RequireComponent<Renderer>().SharedMaterial() ==
                             &Assets::Load<Material>("materials/unlit.json");
        EXPECT_EQ(Child(object, "Sign").IsActiveInHierarchy(), isSolid);
        EXPECT_EQ(Child(object, "Outline").IsActiveInHierarchy(), !isSolid);
        return isSolid;
    }

    Ref<SceneObject> house;
};

TEST_F(SeeThroughTest, TheGroupIsAGhostUntilTheLastActivatorHasGone)
{
    support::Pictures pictures;
    // Called for its effect alone: the camera has to be in the scene before the first picture.
    library::TargetCamera::Instance();
    const Color solid = pictures.Take().ColorAt(0.65f, 0.75f);
    EXPECT_GT(solid.r, 0.6f);

    SceneObject& first = Walker(20.0f);
    EXPECT_FALSE(IsSolid("A"));
    // Read at the same spot as before. Some red must be left, as the wall is fainter but still
    // drawn, and the blue comes from the camera's background.
    const Color ghost = pictures.Take().ColorAt(0.65f, 0.75f);
    EXPECT_GT(ghost.r, 0.05f);
    EXPECT_LT(ghost.r, 0.45f);
    EXPECT_GT(ghost.b, 0.65f) << "the background shows";

    // The second walker enters A before the first leaves B, so the group is never without an
    // activator, and B stays a ghost though nobody touches it any more.
    SceneObject& second = Walker(0.0f);
    first.GetTransform().SetPosition({0, 0, 50});
    Step(3);
    EXPECT_FALSE(IsSolid("B"));
    // Switching an activator off counts as leaving and works at once, without a step.
    second.SetActive(false);
    EXPECT_TRUE(IsSolid("A") && IsSolid("B"));

    Walker(20.0f);
    // Here the contact ends from the other side: the piece that was touched goes inactive, and its
    // sibling must still recover.
    Child(*house, "B").SetActive(false);
    EXPECT_TRUE(IsSolid("A"));
}

TEST_F(SeeThroughTest, ALateMemberDoesNotLeaveItsSiblingsGhostsForGood)
{
    SceneObject& walker = Walker(0.0f);
    // A new member turns the group solid even though the walker still stands in A.
    Child(*house, "Late").SetActive(true);
    EXPECT_TRUE(IsSolid("A"));

    walker.GetTransform().SetPosition({40, 0, 0});
    Step(3);
    EXPECT_FALSE(IsSolid("A"));
    // A destroyed activator must release the group just like one that walks away.
    DestroyNow(walker);
    EXPECT_TRUE(IsSolid("A") && IsSolid("Late"));
}

}  // namespace
}  // namespace game
