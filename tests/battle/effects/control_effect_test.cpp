/*
 * Checks the control effect, which moves its target along a path and lifts it in an arc. Intensity
 * picks a distance between the two force bounds, and distance and speed give the flight time. The
 * tests measure the travel on the navigator and the arc and flight count on the actor's FX. They
 * also cover the bookkeeping when flights overlap, are cut short, never end or never start.
 */
#include "battle/effects/control_effect.h"
#include "battle/fx/battle_actor_fx.h"
#include "effect_kind_test.h"
#include "library/navigation/navigator.h"

namespace battle {
namespace {

using namespace engine;
using support::Near;

class ControlEffectTest : public support::EffectKindTest {
protected:
    // At full intensity this travels 4 units at speed 4, so a flight takes one second and peaks at
    // height 1 halfway.
    static constexpr std::string_view Launch = R"("_distanceMinForce": 2, "_distanceMaxForce": 4, "_speedMinForce": 4,
        "_speedMaxForce": 4, "_maxHeightMinForce": 1, "_maxHeightMaxForce": 1, "_statsModifiers": {"Root": true})";

    BattleActorFX& fx = *actor.GetBattleActorFX();
};

TEST_F(ControlEffectTest, PushesAsFarAsItsIntensitySaysAndEndsByItself)
{
    struct Case {
        std::string_view Fields;
        Vector3 Direction;
        Vector3 Travel;
    };
    // Intensity 0.5 gives 2 + 0.5 * 2 = 3 units, ignoring it gives the full 4, and weakening it to
    // 0.35 gives 2.7. A zero direction falls back to pushing away from the origin, which lies at x
    // = 1, so the actor goes to -x. SourcePush goes away from the shooter, along z.
    const Case cases[] = {
        {R"("_direction": "ColliderPush")", {5, 0, 0}, {3, 0, 0}},
        {R"("_direction": "ColliderPush")", {0, 0, 0}, {-3, 0, 0}},
        {R"("_direction": "SourcePush")", {5, 0, 0}, {0, 0, 3}},
        {R"("_useIntensity": false)", {5, 0, 0}, {4, 0, 0}},
        {R"("_intensityWeakenedByTargetSize": true)", {5, 0, 0}, {2.7f, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Fields);
        // Motion adds up over the cases, so each starts from zero.
        actor.GetNavigator().SetMotion(Vectors::Zero);
        Effect& push = Define("Control", fmt::format("{}, {}", Launch, test.Fields));
        effects.Add(push, &shooter, 0.5f, 0.0f, 0, {1, 0, 3}, test.Direction);
        Run(1.2f);
        EXPECT_TRUE(Near(actor.GetNavigator().Motion(), test.Travel, 0.08f));
        EXPECT_FALSE(effects.Contains(push));
    }
}

TEST_F(ControlEffectTest, ConvertsDistancesAndSpeedsWithinItsBounds)
{
    const auto& push = Define<ControlEffect>("Control", R"("_distanceMinForce": 2, "_distanceMaxForce": 6,
                                                           "_speedMinForce": 10, "_speedMaxForce": 18)");
    struct Case {
        float Distance;
        float Speed;
        float Intensity;
    };
    // Values outside the bounds are clamped to 0 and 1. In between, (3 - 2) / 4 and (12 - 10) / 8
    // both give 0.25.
    for (const Case& test : {Case{1, 5, 0}, Case{3, 12, 0.25f}, Case{9, 30, 1}}) {
        EXPECT_EQ(push.DistanceToIntensity(test.Distance), test.Intensity);
        EXPECT_EQ(ControlEffect::NormalizeForce(push.SpeedToForce(test.Speed)), test.Intensity);
    }
}

TEST_F(ControlEffectTest, ARestartWithdrawsTheArcWhileEachFlightRunsItsTime)
{
    Effect& launch = Give("Control", Launch);
    Run(0.5f);
    EXPECT_NEAR(fx.ModifierAltitude(), 1.0f, 0.01f);

    effects.Add(launch, nullptr, 1.0f);
    EXPECT_NEAR(fx.ModifierAltitude(), 0.0f, 0.001f);
    // The restart replaces the root and does not add a second one.
    EXPECT_EQ(actor.Stats().ModifierRooted(), 1);
    Run(0.25f);
    effects.RemoveAllStack(launch);
    EXPECT_NEAR(fx.ModifierAltitude(), 0.0f, 0.001f);
    EXPECT_FALSE(actor.Stats().IsRooted());
    // Removing the effect takes back arc and root at once, but both flights stay counted until
    // their own second is over.
    EXPECT_EQ(fx.ModifierFlight(), 2);
    Run(0.8f);
    EXPECT_EQ(fx.ModifierFlight(), 0);

    effects.Add(launch, nullptr, 1.0f);
    effects.Clear(false);
    // The actor goes while its flight is still counted, and the run outlasts that flight, so its
    // late end must cope with the missing actor.
    Destroy(actor.GetObject());
    Run(1.2f);
}

TEST_F(ControlEffectTest, AnEndlessPullHoldsAtTheOriginAndGivesItsFlightBack)
{
    // The pull has to move a real body here, so the walker gets a character controller and a floor
    // to stand on.
    BattleActor& walker =
        SpawnActor(Enemy, {4, 0, 0}, {.Body = R"("CharacterController": {}, "CharacterControllerNavigator": {})"});
    AddObstacle({0, -1, 0}, {30, 30}, "Default");
    Effect& pull = Define("Control", R"("_direction": "ColliderPull", "_distanceMinForce": "Infinity",
        "_distanceMaxForce": "Infinity", "_speedMaxForce": 7, "_maxHeightMaxForce": 1)");
    walker.Effects().Add(pull, &host, 1.0f, 0.0f, 0, {6, 0, 1});
    Run(2.0f);
    EXPECT_TRUE(Near(Where(walker) * Vector3(1, 0, 1), {6, 0, 1}, 0.05f));
    EXPECT_EQ(walker.Effects().GetTimeLeft(pull), Infinity);
    EXPECT_EQ(walker.GetBattleActorFX()->ModifierFlight(), 1);

    // An endless flight has no time of its own to run out, so the removal must give it back
    // immediately.
    walker.Effects().Remove(pull, &host);
    EXPECT_EQ(walker.GetBattleActorFX()->ModifierFlight(), 0);
}

TEST_F(ControlEffectTest, NoTravelEndsAtOnceAndAForbiddenTagRefuses)
{
    Effect& still =
        Give("Control", R"("_statsModifiers": {"Root": true}, "_forbiddenEffectTags": ["tags/water.json"])");
    EXPECT_FALSE(effects.Contains(still));
    EXPECT_FALSE(actor.Stats().IsRooted());

    Give("ExtraLife", R"("_tags": ["tags/water.json"])");
    // The mark must outlast the 9 seconds it was given, since its tag is what refuses the effect
    // after 20.
    Run(20.0f, 0.25f);
    EXPECT_FALSE(effects.Add(still, nullptr, 1.0f));
}

}  // namespace
}  // namespace battle
