/*
 * Checks how a hit effect is placed on its target, scaled, coloured and shown per team, and how it
 * ends. Most tests store an original through `Define`, spawn a pooled copy on the shared enemy at
 * (3, 0, 0) and then stop it or let time run. The enemy carries a `SpyFX` as its body, whose
 * record of colour overrides shows what an effect has added and withdrawn. Several tests spawn
 * from the same original twice, because a pooled copy must not carry anything from one use into
 * the next.
 */
#include "battle/fx/hit_fx.h"

#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "library/pooling/pool.h"
#include "support/battle/battle_test.h"
#include "support/battle/spy_fx.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;
using support::SpyFX;

// The trailing comma is needed: `Define` pastes this text directly in front of the "HitFX" entry.
// The three particles are emitted at the start and live for 0.5 s.
constexpr std::string_view Burst =
    R"("ParticleSystem": {"_duration": 0.1, "_lifetime": 0.5, "_bursts": [{"Count": 3}]},)";
constexpr std::string_view Glow =
    R"("ParticleSystem": {"_duration": 0.1, "_lifetime": 0.5, "_rateOverTime": 30, "_isLooping": true},)";

class HitFXTest : public support::BattleTest {
protected:
    // `Register` goes to the base constructor because `SpyFX` must be a known type before the
    // member `actor` below is spawned with it. It is static, as no member exists yet at that
    // point.
    HitFXTest() : BattleTest(Register) {}

    static void Register(TypeRegistry& types)
    {
        RegisterBattle(types);
        types.Add<SpyFX>();
    }

    // The doubled braces are literal braces to fmt. Both team variants start inactive, Ally as
    // child 0 and Enemy as child 1, so one that is active later was switched on by the effect.
    HitFX& Define(std::string_view members, std::string_view components = {})
    {
        return Store<HitFX>(fmt::format(R"({{"components": {{{} "HitFX": {{{}}}}},
            "children": {{"Ally": {{"active": false}}, "Enemy": {{"active": false}}}}}})",
                                        components, members));
    }

    // `body` is looked up in `actor`, so the two must stay in this order.
    BattleActor& actor = SpawnActor(Enemy, {3, 0, 0}, {.Children = SpyFX::Child});
    SpyFX& body = *actor.GetComponentInChildren<SpyFX>();
};

TEST_F(HitFXTest, AnActorsAnchorsRiseWithItsAltitudeExceptTheGround)
{
    body.Altitude = 1.5f;
    // Moving the body's own transform must not matter: the anchors stay at x = 3, z = 0, since
    // they are taken from the actor.
    body.GetTransform().SetLocalPosition({9, 9, 9});
    // At an altitude of 1.5 the top is 2 + 1.5 = 3.5 and the centre 1 + 1.5 = 2.5, while the
    // ground stays at 0. The bare value 7 is answered like the top.
    const std::pair<FXPosition, float> heights[] = {{FXPosition::Top, 3.5f},    {FXPosition::Center, 2.5f},
                                                    {FXPosition::Bottom, 1.5f}, {FXPosition::Ground, 0.0f},
                                                    {FXPosition::Head, 3.5f},   {FXPosition{7}, 3.5f}};
    for (const auto& [anchor, height] : heights) {
        EXPECT_EQ(body.GetHeight(anchor), height);
        EXPECT_TRUE(Near(body.GetPosition(anchor), {3, height, 0}));
    }
    EXPECT_TRUE(Near(body.Center(), {3, 2.5f, 0}));
    EXPECT_EQ(actor.GetBattleActorFX(), &body);
}

TEST_F(HitFXTest, AnActorsFXWithoutAnActorSaysSo)
{
    EXPECT_THAT(support::ErrorOf([&] { Build(R"({"components": {"BattleActorFX": {"enabled": false}}})"); }),
                testing::HasSubstr("needs a BattleActor"));
}

// The effect starts at the origin with a yaw of 10, on an actor at x = 3 that then moves to x = 7
// and turns from 90 to 45. The expected place and yaw thus tell apart what was never taken over,
// taken once at the start, or taken again in the next frame.
TEST_F(HitFXTest, PlacesItselfOnceOrInEveryFrame)
{
    const struct {
        std::string_view Mode;
        Vector3 Position;
        float Yaw;
    } cases[] = {
        {"None", {0, 0, 0}, 10},
        {"SpawnPosition", {3, 1, 0}, 10},
        {"SpawnPositionAndRotation", {3, 1, 0}, 90},
        {"Position", {7, 1, 0}, 10},
        {"PositionAndRotation", {7, 1, 0}, 45},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Mode);
        actor.GetTransform().SetPositionAndRotation({3, 0, 0}, FromEuler(0, 90, 0));
        HitFX& fx = library::Pool::Instance().Spawn(Define(fmt::format(R"("_followCharacter": "{}")", row.Mode)),
                                                    Vectors::Zero, FromEuler(0, 10, 0));
        fx.StartFX(actor, nullptr);

        actor.GetTransform().SetPositionAndRotation({7, 0, 0}, FromEuler(0, 45, 0));
        // "Position" also holds the rotation that the effect began with: a yaw of 200 set from
        // outside is back at 10 after one frame.
        if (row.Mode == "Position")
            fx.GetTransform().SetEulerAngles({0, 200, 0});
        Step();

        EXPECT_TRUE(Near(fx.GetTransform().Position(), row.Position));
        EXPECT_NEAR(fx.GetTransform().EulerAngles().y, row.Yaw, 0.01f);
    }
}

TEST_F(HitFXTest, StaysWhereItWasWhenItsTargetIsDestroyed)
{
    HitFX& fx =
        Define(R"("_followCharacter": "Position", "_materialOverride": {"UsesRim": true})").SpawnOn(actor, &actor);
    // The effect still has a colour override on the body that disappears here, so stopping it
    // later must cope with a target that no longer exists.
    DestroyNow(actor.GetObject());
    Step();

    EXPECT_TRUE(Near(fx.GetTransform().Position(), {3, 1, 0}));
    fx.StopFX();
    EXPECT_TRUE(fx.IsUnspawned());
}

TEST_F(HitFXTest, GrowsWithTheTargetsSizeAndMayTurnItsParticles)
{
    HitFX& original = Define(R"("_scaleCoefficient": 2, "_alignParticleRotation": true)", Burst);
    for (const auto& [radius, scale] : {std::pair{0.75f, 2.0f}, {0.6f, 1.66f}, {0.45f, 1.33f}, {0.3f, 1.0f}}) {
        const std::string stats = fmt::format(R"("Radius": {})", radius);
        BattleActor& target = SpawnActor(Enemy, {}, {stats});
        target.GetTransform().SetEulerAngles({0, -90, 0});

        HitFX& fx = original.SpawnOn(target, nullptr);
        EXPECT_TRUE(Near(fx.GetTransform().LocalScale(), Vectors::One * scale));
        EXPECT_NEAR(fx.RequireComponent<ParticleSystem>().StartRotation().Min, 270.0f, 0.01f);
        fx.Unspawn();
    }
}

TEST_F(HitFXTest, EachCopyWithdrawsItsOwnColours)
{
    HitFX& original = Define(R"("_instantFadeOut": true, "_materialOverride": {"UsesOverlay": true})", Glow);
    HitFX& first = original.SpawnOn(actor, nullptr);
    original.SpawnOn(actor, nullptr);
    ASSERT_EQ(body.Overrides.size(), 2u);
    // Copied before `StopFX`, which removes an entry from `Overrides`.
    const auto secondRecord = body.Overrides[1];
    EXPECT_NE(body.Overrides[0], secondRecord);

    first.StopFX();
    EXPECT_TRUE(first.IsUnspawned());
    EXPECT_EQ(first.Target(), nullptr);
    EXPECT_THAT(body.Overrides, testing::ElementsAre(secondRecord));
}

TEST_F(HitFXTest, HidesTheVariantThatItShowedAlsoWhenTheTargetIsGone)
{
    HitFX& original = Define(R"("_discernTeam": true, "_allyFX": "./Ally", "_enemyFX": "./Enemy")");
    HitFX& fx = original.SpawnOn(actor, nullptr);
    const auto shown = [&] {
        return std::pair(fx.GetTransform().Child(0).GetObject().IsActiveSelf(),
                         fx.GetTransform().Child(1).GetObject().IsActiveSelf());
    };
    EXPECT_EQ(shown(), std::pair(false, true));

    DestroyNow(actor.GetObject());
    fx.Unspawn();
    // The same address proves that the copy was reused. Its Enemy variant must be hidden by now
    // although the actor that it was chosen for is gone.
    ASSERT_EQ(&original.SpawnOn(SpawnActor(Ally), nullptr), &fx);
    EXPECT_EQ(shown(), std::pair(true, false));
}

// The particles live for 0.5 s, so the stopped effect is still there at 0.45 s and gone by 0.8 s.
// `placed` was not spawned from the pool, so at its end it is merely switched off.
TEST_F(HitFXTest, ABurstEndsWithItsParticlesAndStoppingDoesNotCutItShort)
{
    HitFX& fx = Define("", Burst).SpawnOn(actor, nullptr);
    HitFX& placed = Instantiate(Define("", Burst));
    fx.StopFX();

    Run(0.45f);
    EXPECT_FALSE(fx.IsUnspawned());
    Run(0.35f);
    EXPECT_TRUE(fx.IsUnspawned());
    EXPECT_FALSE(placed.GetObject().IsActiveSelf());
    EXPECT_EQ(placed.GetTransform().Parent(), nullptr);
}

// Without particles the sound alone keeps the effect in use.
TEST_F(HitFXTest, ASoundIsHeardToItsEnd)
{
    HitFX& fx = Define("", R"("AudioSource": {"_clip": "sounds/victory.wav"},)").SpawnOn(actor, nullptr);
    Run(0.5f);
    EXPECT_TRUE(fx.RequireComponent<AudioSource>().IsPlaying());
    EXPECT_TRUE(RunUntil([&] { return fx.IsUnspawned(); }));
}

TEST_F(HitFXTest, AGlowFadesOutWhenStoppedAndLoopsAgainInItsNextUse)
{
    HitFX& original = Define("", Glow);
    for (int use = 1; use <= 2; ++use) {
        HitFX& fx = original.SpawnOn(actor, nullptr);
        // Counts the uses of one copy, so the second round runs on the effect whose glow was
        // stopped in the first. After 2 s, four particle lifetimes, it has particles only if it is
        // looping again.
        EXPECT_EQ(fx.SpawnCount(), use);
        Run(2.0f);
        EXPECT_GT(fx.RequireComponent<ParticleSystem>().ParticleCount(), 0);

        fx.StopFX();
        Run(0.3f);
        EXPECT_EQ(fx.GetTransform().Parent(), nullptr);
        Run(0.5f);
        EXPECT_TRUE(fx.IsUnspawned());
    }
}

// Here the particle system is stopped directly and not through `StopFX`; the report of its stop
// has to bring the effect back.
TEST_F(HitFXTest, AGlowWhoseParticlesReportTheirStopReturnsToThePool)
{
    HitFX& fx = Define("", Glow).SpawnOn(actor, nullptr);
    fx.RequireComponent<ParticleSystem>().SetReportsStop(true);
    Run(0.2f);
    fx.RequireComponent<ParticleSystem>().Stop();

    EXPECT_TRUE(RunUntil([&] { return fx.IsUnspawned(); }, 1.0f));
}

TEST_F(HitFXTest, TheFadeOutOfOneUseDoesNotEndTheNext)
{
    HitFX& original = Define("", Glow);
    HitFX& fx = original.SpawnOn(actor, nullptr);
    Run(0.3f);
    fx.StopFX();
    // Cuts the fade-out short while it is still waiting for particles.
    fx.Unspawn();

    ASSERT_EQ(&original.SpawnOn(actor, nullptr), &fx);
    // Without particles, a fade-out left over from the first use would find nothing to wait for
    // and unspawn the effect within the next half second.
    fx.RequireComponent<ParticleSystem>().StopAndClear();
    Run(0.5f);
    EXPECT_FALSE(fx.IsUnspawned());
}

}  // namespace
}  // namespace battle
