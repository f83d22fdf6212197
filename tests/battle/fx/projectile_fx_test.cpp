/*
 * Checks the look of a projectile: its fades, sounds, particles and trail, the arc of a thrown
 * object and the camera shake. Enabling a `ProjectileFX` starts its fade-in, and disabling it
 * starts a coroutine that fades out and waits for what is still heard or seen. Some tests switch a
 * look directly, while others fire a whole projectile and watch when it returns to the pool. Where
 * shots are fired in a loop, the later ones also show that a fade has left nothing behind in the
 * pooled copy.
 */
#include "battle/fx/projectile_fx.h"

#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/rendering/light.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/sprite_renderer.h"
#include "engine/rendering/trail_renderer.h"
#include "stage.h"
#include "support/battle/projectile_test.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;

class ProjectileFXTest : public support::ProjectileTest {
protected:
    /// Stores a look, disabled as a projectile expects it.
    ProjectileFX& StoreLook(std::string_view path, std::string_view fields, std::string_view children)
    {
        // `fields` is followed by a comma, so it must hold at least one entry.
        return Store<ProjectileFX>(
            path, fmt::format(R"({{"components": {{"ProjectileFX": {{{}, "enabled": false}}}}, "children": {{{}}}}})",
                              fields, children));
    }

    // The part must exist, as the result is dereferenced unchecked. Inactive objects are searched
    // too, because a look can be hidden while a test asks for its parts.
    template <class T>
    static T& Part(const Component& owner)
    {
        return *owner.GetComponentInChildren<T>(Search::IncludeInactive);
    }
};

TEST_F(ProjectileFXTest, FadesItsSpritesAndLightInAndOut)
{
    ProjectileFX& fx = Instantiate(StoreLook("look.json", R"("_fadeInDuration": 0.4, "_fadeOutDuration": 0.2)", R"(
        "Glow": {"components": {"SpriteRenderer": {"_color": [1, 1, 1, 0.8]}, "Light": {"_intensity": 2}}},
        "Core": {"components": {"MeshRenderer": {}}})"));
    // Strength multiplies the values of the prefab, so full strength means an alpha of 0.8 and an
    // intensity of 2, not 1.
    const auto expectStrength = [&](float strength) {
        EXPECT_NEAR(Part<SpriteRenderer>(fx).GetColor().a, 0.8f * strength, 0.001f);
        EXPECT_NEAR(Part<Light>(fx).Intensity(), 2.0f * strength, 0.001f);
    };

    fx.SetEnabled(true);
    expectStrength(0.0f);
    // Half of the 0.4 s fade-in is 0.2 s: of these three frames only two have counted. The
    // fade-out below counts from its first frame, so 0.1 s of 0.2 s already gives one half.
    Step(3, 0.1f);
    expectStrength(0.5f);
    Step(4, 0.1f);
    expectStrength(1.0f);

    fx.SetEnabled(false);
    // A mesh has no strength to fade here, so it disappears as soon as the fade-out begins.
    EXPECT_FALSE(Part<MeshRenderer>(fx).IsEnabled());
    Step(1, 0.1f);
    expectStrength(0.5f);
    Step(3, 0.1f);
    expectStrength(0.0f);
    EXPECT_FALSE(fx.FadeCoroutine().IsRunning());
}

TEST_F(ProjectileFXTest, AFadeOutCountsItsStrengthDownToNothing)
{
    // 1 less five steps of 0.2 is just above 0 in single precision, so a sixth frame still shows a trace of light.
    ProjectileFX& fx = Instantiate(StoreLook("look.json", R"("_fadeOutDuration": 0.5)", R"(
        "Glow": {"components": {"Light": {"_intensity": 2}}})"));
    auto& light = Part<Light>(fx);
    fx.SetEnabled(true);
    Step(2, 0.1f);
    ASSERT_EQ(light.Intensity(), 2.0f);

    fx.SetEnabled(false);
    Step(5, 0.1f);
    EXPECT_GT(light.Intensity(), 0.0f);
    EXPECT_LT(light.Intensity(), 0.001f);
    // The sixth frame has to end at exactly 0 and not at a negative intensity.
    Step(1, 0.1f);
    EXPECT_EQ(light.Intensity(), 0.0f);
}

// A looping sound would never end, so the fade-out stops it and is over within 0.2 s. Any other
// sound plays on, and the fade coroutine runs until it is finished.
TEST_F(ProjectileFXTest, AFadeOutStopsALoopingSoundAndHearsAnyOtherToItsEnd)
{
    ProjectileFX& original = Store<ProjectileFX>("look.json", R"({"components": {"ProjectileFX": {"enabled": false},
        "AudioSource": {"_clip": "sounds/victory.wav"}}})");
    for (const bool loops : {true, false}) {
        SCOPED_TRACE(loops);
        ProjectileFX& fx = Instantiate(original);
        auto& sound = fx.RequireComponent<AudioSource>();
        sound.SetLooping(loops);
        sound.Play();
        fx.SetEnabled(true);
        fx.SetEnabled(false);
        Run(0.2f);
        EXPECT_EQ(sound.IsPlaying(), !loops);
        EXPECT_EQ(fx.FadeCoroutine().IsRunning(), !loops);
        EXPECT_TRUE(RunUntil([&] { return !fx.FadeCoroutine().IsRunning(); }));
    }
}

// Smoke and muzzle particles live on after the fade begins, while the flame is listed to be
// cleared at once. The second flight uses the systems again, so emission that was stopped by the
// first must have been switched back on.
TEST_F(ProjectileFXTest, EveryFlightEmitsAndWaitsForItsSmokeBeforeItReturns)
{
    StoreLook("look.json", R"("_particleSystemsToClearOnFade": ["./Flame"], "_shotHeight": 0)", R"(
        "Smoke": {"components": {"ParticleSystem": {"_isLooping": true, "_duration": 0.1, "_rateOverTime": 50}}},
        "Muzzle": {"components": {"ParticleSystem": {"_bursts": [{"Count": 3}]}}},
        "Flame": {"components": {"ParticleSystem": {"_duration": 9, "_rateOverTime": 50}}})");
    ProjectileGroup group = MakeGroup("DirectionalProjectile", {R"("_projectileFXPrefab": "look.json")"});

    for (int flight = 0; flight < 2; ++flight) {
        SCOPED_TRACE(flight);
        ProjectileBase& shot = Fire(group);
        const auto systems = shot.GetComponentsInChildren<ParticleSystem>();
        ASSERT_EQ(systems.size(), 3u);
        Run(0.5f);
        // At 50 per second, 0.5 s gives about 25 particles.
        EXPECT_GT(systems[0]->ParticleCount(), 20);
        EXPECT_EQ(systems[1]->ParticleCount(), 3);
        EXPECT_GT(systems[2]->ParticleCount(), 20);
        EXPECT_NEAR(Where(*systems[0]).y, 1.0f, 0.001f);

        // The two flights pass different arguments, and both must clear the flame and wait for the
        // smoke.
        shot.FadeOut(flight == 0);
        EXPECT_EQ(systems[2]->ParticleCount(), 0);
        // The last smoke is still in the air after 0.9 s and gone by 1.2 s; the shot may not
        // return before that.
        Run(0.9f);
        EXPECT_FALSE(shot.IsUnspawned());
        Run(0.3f);
        EXPECT_TRUE(shot.IsUnspawned());
    }
}

TEST_F(ProjectileFXTest, ATrailIsAtFullStrengthAgainAfterAFadeThatWasCutShort)
{
    ProjectileGroup group = MakeGroup("DirectionalProjectile", {.Fields = R"("_projectileFXPrefab": "./Look")",
                                                                .Children = R"("Look": {"components": {
        "ProjectileFX": {"enabled": false}, "TrailRenderer": {"_lifetime": 1, "_startColor": [1, 1, 1, 0.8]}}})"});

    for (const bool isCutShort : {true, false}) {
        ProjectileBase& shot = Fire(group);
        const auto& trail = Part<TrailRenderer>(shot);
        // The look is the projectile's own child and is used in place, so no second one is added.
        EXPECT_EQ(shot.GetTransform().ChildCount(), 1);
        Run(0.5f);
        // In the second flight this is the real check: the first was unspawned at about half
        // strength, and the alpha must be back at 0.8.
        EXPECT_EQ(trail.StartColor().a, 0.8f);

        shot.FadeOut(true);
        Run(0.25f);
        EXPECT_NEAR(trail.StartColor().a, 0.4f, 0.03f);
        if (isCutShort)
            shot.Unspawn();
        Run(0.4f);
        EXPECT_TRUE(shot.IsUnspawned());
    }
}

// The shot itself waits at the target while the ball flies there from z = 0.5 in one second, and
// then the blast takes over. A second throw over half the distance shows that the arc is worked
// out anew for each shot.
TEST_F(ProjectileFXTest, AThrowArcsToItsAimWithTheShadowUnderItAndThenHandsOver)
{
    StoreLook("ball.json", R"("_throwHeight": 2, "_throwStartPosition": "Ground", "_rotateProjectile": true,
                              "_shadowRenderer": "./Shadow")",
              R"("Shadow": {"components": {"SpriteRenderer": {}}})");
    StoreLook("blast.json", R"("_fadeOutDuration": 0)", R"("Fire": {"components": {"MeshRenderer": {}}})");
    ProjectileGroup group = MakeGroup("DirectionalProjectile", {R"("PreProjectileDuration": 1, "_maxDuration": 0.2,
        "_spawnPosition": "TargetPosition", "_preProjectileFXPrefab": "ball.json", "_projectileFXPrefab": "blast.json")"});

    for (const Vector3& target : {Vector3(0, 0, 8), Vector3(0, 0, 4)}) {
        aim = target;
        ProjectileBase& shot = Fire(group);
        const float distance = Where(shot).z;
        const Transform& ball = *shot.GetTransform().Find("ball");
        const SceneObject& blast = shot.GetTransform().Find("blast")->GetObject();
        const auto& shadow = Part<SpriteRenderer>(shot);

        for (const float progress : {0.25f, 0.5f, 0.75f}) {
            Step(25, 0.01f);
            // A parabola with its top at the throw height of 2: 8 x 0.25 x 0.75 = 1.5 after a
            // quarter, 8 x 0.5 x 0.5 = 2 halfway. The direction checked below is its slope, 8 x (1
            // - 2 x progress), against the ground distance.
            const float height = 8.0f * progress * (1.0f - progress);
            const float z = Lerp(0.5f, distance, progress);
            EXPECT_TRUE(Near(ball.Position(), {0, height, z}));
            EXPECT_TRUE(Near(ball.Forward(), Normalized(Vector3(0, 8.0f * (1.0f - 2.0f * progress), distance - 0.5f))));
            EXPECT_TRUE(Near(Where(shadow), {0, 0, z}));
            // The shadow pales with height, down to 1 - 2 / 5 = 0.6 at the top.
            EXPECT_NEAR(shadow.GetColor().a, 1.0f - height / 5.0f, 0.001f);
            EXPECT_FALSE(blast.IsActiveSelf());
        }

        // Takes the time from 0.75 s to 1.05 s, just past the end of the throw.
        Step(30, 0.01f);
        EXPECT_TRUE(blast.IsActiveSelf());
        EXPECT_EQ(shadow.GetColor().a, 0.0f);
        EXPECT_TRUE(Land(shot));
    }
}

// With no speed and no height the throw has neither a duration to divide by nor a direction to
// turn to. The look must sit on the shot and face forward instead of ending up with NaN values.
TEST_F(ProjectileFXTest, AThrowWithoutTimeOrDistanceStaysFinite)
{
    StoreLook("ball.json", R"("_throwHeight": 0, "_throwStartPosition": "Head", "_rotateProjectile": true)", "");
    ProjectileGroup group =
        MakeGroup("DirectionalProjectile", {R"("_speedOverTime": 0, "_projectileFXPrefab": "ball.json")"});
    const ProjectileBase& shot = Fire(group);
    Step(3);
    EXPECT_TRUE(Near(Where(Part<ProjectileFX>(shot)), Where(shot)));
    EXPECT_TRUE(Near(Part<ProjectileFX>(shot).GetTransform().Forward(), Vectors::Forward));
}

TEST_F(ProjectileFXTest, ShakesTheCameraWhenShownButNotWhenPreloaded)
{
    const support::Stage stage(*this);
    auto& original = Store<library::PoolItem>(R"({"active": false,
        "components": {"PoolItem": {}, "ProjectileFX": {"_cameraShakeFX": {"Duration": 0.2}}}})");

    // Preloading creates a copy without showing it, so the shake may not start until the real
    // spawn below.
    library::Pool::Instance().Preload(original, 1, true);
    EXPECT_FALSE(stage.Shakes());
    original.Spawn();
    EXPECT_TRUE(stage.Shakes());
}

}  // namespace
}  // namespace battle
