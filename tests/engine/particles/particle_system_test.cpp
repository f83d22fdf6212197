/*
 * Runs particle systems built from JSON snippets and checks emission, motion, shapes, lifetime,
 * collisions, allocations and the quads sent for drawing. System places an Owner component beside
 * the particle system, and Owner records what the engine reports to it. Tests advance time with
 * Step or Run and then read the particles. A particle born in a step is not aged by it, which
 * explains step counts such as 11 × 0.1 for an age of one second.
 */
#include "engine/particles/particle_system.h"

#include "engine/particles/particle_renderer.h"
#include "engine/rendering/draw_list.h"
#include "support/allocation_count.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using support::Near;

class Owner final : public Component {
public:
    int Stops = 0;
    bool WasAliveOnEnable = false;

protected:
    // Records whether the system already counts as alive when this component is enabled, before
    // any frame has run.
    void OnEnable() override { WasAliveOnEnable = RequireComponent<ParticleSystem>().IsAlive(); }
    void OnParticlesStopped() override { ++Stops; }
};

class ParticleSystemTest : public support::EngineTest {
protected:
    // The type must be registered before the JSON can name it as a component.
    ParticleSystemTest() : EngineTest([](TypeRegistry& types) { types.Add<Owner>(); }) {}

    // Both arguments are the inside of a JSON object without its braces; an empty string keeps the
    // defaults.
    ParticleSystem& System(const std::string& fields, const std::string& children = "")
    {
        return Build<ParticleSystem>(R"({"components": {"Owner": {}, "ParticleSystem": {)" + fields +
                                     R"(}}, "children": {)" + children + "}}");
    }

    static Vector3 WorldPosition(const ParticleSystem& system, int index = 0)
    {
        // Particle positions are relative to the system's own space, so this conversion lets local
        // and world systems share the same checks. The w of 1 applies the translation.
        return Vector3(system.SpaceToWorld() * Vector4(system.Particles()[index].Position, 1.0f));
    }
};

TEST_F(ParticleSystemTest, EmitsTheSameAtAnyFrameRate)
{
    // Counts after 3 seconds. With the delay, 1.95 s × 10 gives 19. The delayed burst adds 3 × 2
    // to the first 5. A loop of 0.13 s fits 23 times, and its burst at time zero makes 24.
    const std::pair<std::string, int> cases[] = {
        {R"("_rateOverTime": 10.5)", 10},
        {R"("_rateOverTime": 10, "_isLooping": true, "_delay": 1.05)", 19},
        {R"("_bursts": [{"Count": 5}, {"Time": 0.2, "Count": 2, "Cycles": 3, "Interval": 0.1}])", 11},
        {R"("_bursts": [{"Count": 1}], "_isLooping": true, "_duration": 0.13)", 24},
        {R"("_rateOverTime": 1e9, "_bursts": [{"Count": 2000000000}], "_maxParticles": 30)", 30},
        {R"("_rateOverTime": 10, "_bursts": [{"Count": 5}], "_isEmissionEnabled": false)", 0},
    };
    // The long frame spans more than one loop of 0.13 s and several burst cycles, so emission has
    // to catch up within a single frame.
    for (float frameTime : {0.25f, 1.0f / 128.0f}) {
        for (const auto& [fields, count] : cases) {
            // A lifetime of 99 keeps everything alive, so the count equals the number emitted.
            const ParticleSystem& system = System(R"("_lifetime": 99, )" + fields);
            Run(3.0f, frameTime);
            EXPECT_EQ(system.ParticleCount(), count) << fields << " at " << frameTime;
        }
    }
}

TEST_F(ParticleSystemTest, LeavesAnEvenTrailButNoneAlongItsPlacement)
{
    ParticleSystem& system = System(R"("_rateOverDistance": 2, "_space": "World")");
    // Placing the object before its first step is not motion, and the 100 units from the origin
    // leave no trail.
    system.GetTransform().SetPosition({100, 0, 0});
    Step();
    EXPECT_EQ(system.ParticleCount(), 0);

    system.GetTransform().SetPosition({102, 0, 0});
    Step();
    ASSERT_EQ(system.ParticleCount(), 4);
    // Two units at 2 per unit give four particles, 0.5 apart, with the last at the new position.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(WorldPosition(system, i), {100.5f + 0.5f * static_cast<float>(i), 0, 0}));
}

TEST_F(ParticleSystemTest, ForcesActInTheWorldWhateverTheSpace)
{
    for (std::string space : {"Local", "World"}) {
        ParticleSystem& system = System(R"("_bursts": [{"Count": 1}], "_lifetime": 2, "_gravity": 1, "_wind": [0, 0, 1],
            "_speed": 3, "_shape": {"Kind": "Cone", "Angle": 0}, "_space": ")" +
                                        space + "\"");
        // The roll turns the cone's axis from up to world right, while gravity and wind must keep
        // their world directions.
        system.GetTransform().SetEulerAngles({0, 0, -90});
        Step(11, 0.1f);
        // After one second the speed gives x = 3, gravity gives 9.81 / 2 = 4.905 down, and the
        // wind gives z = 1 as a steady drift. Adding velocity naively in steps of 0.1 would miss
        // the gravity figure by about 0.5.
        EXPECT_TRUE(Near(WorldPosition(system), {3, -4.905f, 1})) << space;

        system.GetTransform().SetPosition({10, 0, 0});
        // Local particles travel with the object, 3 + 10 = 13; world particles stay behind.
        EXPECT_NEAR(WorldPosition(system).x, space == "Local" ? 13.0f : 3.0f, 0.001f);
    }
}

TEST_F(ParticleSystemTest, ColourSizeSpinAndDragFollowItsLife)
{
    ParticleSystem& system = System(R"("_bursts": [{"Count": 1}], "_lifetime": 2, "_size": 4, "_spin": 90, "_speed": 10,
        "_drag": 2, "_colors": ["#ff0000"], "_colorOverLife": [[0, "#ffffff"], [1, "#ffffff00"]],
        "_sizeOverLife": [[0, 1], [1, 0]])");
    // This must come before the first step, in which the burst is emitted.
    system.SetStartRotation(10.0f);
    // Leaves the particle at age 1 of 2, halfway through its life: alpha is 0.5, size is 4 × 0.5,
    // rotation is 10 + 90 and drag leaves 10 × e^-2, about 1.35.
    Step(101, 0.01f);
    const Particle& particle = system.Particles()[0];
    EXPECT_TRUE(Near(system.ColorOf(particle), Color(1, 0, 0, 0.5f)));
    EXPECT_NEAR(system.SizeOf(particle), 2.0f, 0.001f);
    EXPECT_NEAR(particle.Rotation, 100.0f, 0.01f);
    EXPECT_NEAR(Length(particle.Velocity), 10.0f * std::exp(-2.0f), 0.05f);
}

TEST_F(ParticleSystemTest, ShapesKeepTheirPromises)
{
    using Check = bool (*)(Vector3 at, Vector3 way);
    const std::pair<std::string, Check> cases[] = {
        {R"("Kind": "Sphere", "Thickness": 0)",
         [](Vector3 at, Vector3 way) { return Distance(at, way * 2.0f) < 0.001f; }},
        {R"("Kind": "Hemisphere")", [](Vector3 at, Vector3 way) { return way.y >= 0 && Length(at) <= 2.001f; }},
        {R"("Kind": "Circle", "Thickness": 0.5)",
         [](Vector3 at, Vector3 way) { return Length(at) >= 0.999f && std::abs(way.y) < 0.001f; }},
        {R"("Kind": "Cone", "Rotation": [90, 0, 0])",
         [](Vector3, Vector3 way) { return Angle(way, Vectors::Forward) <= 25.01f; }},
        {R"("Kind": "Box", "Size": [4, 0, 0], "Position": [0, 5, 0])",
         [](Vector3 at, Vector3) { return std::abs(at.x) <= 2 && at.y == 5; }},
    };
    for (const auto& [shape, holds] : cases) {
        // Speed 1 makes the velocity a unit direction, and after a single step the positions are
        // still those of birth.
        const ParticleSystem& system =
            System(R"("_bursts": [{"Count": 100}], "_speed": 1, "_shape": {"Radius": 2, )" + shape + "}");
        Step();
        ASSERT_EQ(system.ParticleCount(), 100);
        for (const Particle& particle : system.Particles())
            ASSERT_TRUE(holds(particle.Position, particle.Velocity)) << shape;
    }
}

TEST_F(ParticleSystemTest, ReportsOneStopWhenItsChildrenHaveFinishedToo)
{
    // The parent emits nothing itself, so the child's one particle is what delays the stop report.
    ParticleSystem& system =
        System(R"("_duration": 0.1, "_reportsStop": true)",
               R"("Smoke": {"components": {"ParticleSystem": {"_duration": 0.1, "_bursts": [{"Count": 1}]}}})");
    Owner& owner = system.RequireComponent<Owner>();
    for (int life = 0; life < 2; ++life) {
        // Resets the flag as it reads it, so the second round proves that the system is alive
        // again on re-enabling.
        EXPECT_TRUE(std::exchange(owner.WasAliveOnEnable, false));
        Run(0.9f);
        // At 0.9 s the parent is done but the child's particle still lives, so the default scope,
        // which includes children, stays alive and no stop is reported.
        EXPECT_FALSE(system.IsAlive(ParticleScope::Self));
        EXPECT_TRUE(system.IsAlive());
        EXPECT_EQ(owner.Stops, life);
        Run(1.0f);
        EXPECT_EQ(owner.Stops, life + 1);
        system.GetObject().SetActive(false);
        system.GetObject().SetActive(true);
    }

    // A third life has begun by now. Cutting it short leaves the count at the two natural stops.
    Step();
    system.GetObject().SetActive(false);
    Step();
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(owner.Stops, 2) << "deactivation is not a stop";
}

TEST_F(ParticleSystemTest, StopsAndClearsWithOrWithoutChildren)
{
    const std::string loop = R"("_isLooping": true, "_prewarms": true, "_rateOverTime": 20)";
    ParticleSystem& system = System(loop, R"("Child": {"components": {"ParticleSystem": {)" + loop + "}}}");
    ParticleSystem& child = system.GetTransform().Child(0).GetObject().RequireComponent<ParticleSystem>();
    Step();
    // Prewarming fills the system in its first step, as if it had already been running.
    EXPECT_NEAR(system.ParticleCount(), 20, 1);

    system.Stop(ParticleScope::Self);
    // Stop ends emission and lets living particles finish; StopAndClear below removes them at
    // once, without a further step.
    EXPECT_TRUE(system.IsAlive(ParticleScope::Self));
    Run(1.1f);
    EXPECT_FALSE(system.IsAlive(ParticleScope::Self));
    EXPECT_TRUE(child.IsPlaying());

    system.StopAndClear();
    EXPECT_FALSE(system.IsAlive());
    system.Play();
    EXPECT_TRUE(child.IsPlaying());

    system.SetLooping(false);
    // Time for the current loop to end and for its last particles to die. The child still loops,
    // so the check covers the parent alone.
    Run(2.1f);
    EXPECT_FALSE(system.IsAlive(ParticleScope::Self));
    // Reporting stops has to be switched on with _reportsStop, which these fields leave out.
    EXPECT_EQ(system.RequireComponent<Owner>().Stops, 0);
}

TEST_F(ParticleSystemTest, BouncesAndTellsOncePerObjectHit)
{
    // The floor's top is at y = -1, one unit below the particles' start.
    SceneObject& floor = Build(R"({"position": [0, -1.5, 0], "components": {"BoxCollider": {"_size": [9, 1, 9]}}})");
    ParticleSystem& system = System(R"("_bursts": [{"Count": 3}], "_lifetime": 9, "_gravity": 1,
                                       "_collision": {"Layers": "Everything", "SendsMessages": true})");
    std::vector<ParticleCollisionEvent> events;
    int messages = 0;
    system.Collided.Add(system, [&](SceneObject& other) {
        ++messages;
        EXPECT_EQ(&other, &floor);
        system.GetCollisionEvents(other, events);
    });

    ASSERT_TRUE(RunUntil([&] { return messages > 0; }));
    // Three particles hit in the same frame, but the object is told once and the details arrive as
    // three events.
    EXPECT_EQ(messages, 1);
    ASSERT_EQ(events.size(), 3u);
    // The event holds the speed before the bounce, √(2 × 9.81 × 1) ≈ 4.43 downwards, while the
    // particle itself already moves up.
    EXPECT_NEAR(events[0].Velocity.y, -4.43f, 0.2f);
    EXPECT_GT(system.Particles()[0].Velocity.y, 1.0f);

    Run(3.0f);
    EXPECT_NEAR(WorldPosition(system).y, -1.0f, 0.02f);
    EXPECT_LT(messages, 6) << "a resting particle is silent";
}

TEST_F(ParticleSystemTest, NeitherAllocatesNorUsesTheGamesRandomNumbers)
{
    Random::Seed(5);
    const float expected = Random::Value();
    Random::Seed(5);
    System(R"("_isLooping": true, "_rateOverTime": 900, "_maxParticles": 50, "_speed": [1, 2])");
    Run(1.0f);
    // The next value is still the first of the seed, so the particles drew their random speeds
    // from elsewhere.
    EXPECT_EQ(Random::Value(), expected);
    // The first second has filled the system to its limit of 50, so this covers steady replacement
    // of dead particles.
    EXPECT_EQ(support::CountAllocations([&] { Run(2.0f); }), 0);
}

TEST_F(ParticleSystemTest, MakesRoomAsItWakesSoThatItsFirstSecondsAllocateNothing)
{
    const char* cases[] = {
        R"("_rateOverTime": 20, "_lifetime": [0.3, 0.5])",
        R"("_rateOverDistance": 2.2, "_lifetime": [0.45, 0.7], "_space": "World")",
        R"("_rateOverTime": 4, "_bursts": [{"Count": 6}, {"Time": 0.5, "Count": 3}], "_duration": 2)",
    };
    System("");
    Run(0.1f);  // the engine makes its own room in its first physics steps
    for (const char* fields : cases) {
        ParticleSystem& system = System(std::string(R"("_isLooping": true, )") + fields);
        // A walker's pace, so that emission over distance runs at its usual rate.
        const auto walk = [&] {
            for (int frame = 0; frame < 120; ++frame) {
                system.GetTransform().SetPosition(system.GetTransform().Position() + Vectors::Forward * 0.06f);
                Step();
            }
        };
        // Counting begins right after the build, before the first step, so room must already exist
        // then. In the second case the walk covers 120 × 0.06 = 7.2 units, enough for about 15
        // particles.
        EXPECT_EQ(support::CountAllocations(walk), 0) << fields;
        EXPECT_GT(system.ParticleCount(), 0) << fields;
    }
}

TEST_F(ParticleSystemTest, StretchedQuadsLieAlongTheMotionInsideTheBounds)
{
    // The asset has to exist before the renderer that names it is built.
    WriteAsset("textured.json", R"({"extends": "materials/particle.json",
                                    "_properties": {"_MainTex": "sprites/fx/streak.svg"}})");
    auto& renderer = Build<ParticleRenderer>(R"({"scale": 2, "components": {
        "ParticleSystem": {"_bursts": [{"Count": 1}], "_wind": [0, -10, 0], "_size": 0.5},
        "ParticleRenderer": {"_facing": "Stretched", "_stretch": 0.1, "_materials": ["textured.json"]}}})");
    Step();

    DrawList list;
    list.Reset({});
    list.BeginRenderer(renderer, renderer.GetBounds());
    renderer.Submit(list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    // The quad is 0.5 × 2 = 1 wide and (0.5 + 10 × 0.1) × 2 = 3 long, centred on the particle and
    // lying along its fall.
    EXPECT_TRUE(Near(list.Vertices()[0].Position, {-0.5f, 1.5f, 0}));
    EXPECT_TRUE(Near(list.Vertices()[2].Position, {0.5f, -1.5f, 0}));
    for (const Vertex& vertex : list.Vertices())
        EXPECT_TRUE(renderer.GetBounds().Contains(vertex.Position));
}

}  // namespace
}  // namespace engine
