/*
 * Tests small library helpers against a running engine: an object pool, random ranges, the jump
 * animation, event listeners and shader property setters. The fixture registers the whole library,
 * and the scenes are built from JSON that names components and wires their events. Where time
 * matters, a test advances the frames itself and checks the state in between.
 */
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/rendering/renderer.h"
#include "library/register.h"
#include "library/utils/animation_utils.h"
#include "library/utils/min_max_float.h"
#include "library/utils/random_utils.h"
#include "library/utils/simple_pool.h"
#include "support/engine_test.h"

namespace library {
namespace {

using namespace engine;
using support::Near;

class UtilsTest : public support::EngineTest {
protected:
    UtilsTest() : EngineTest(RegisterLibrary) {}
};

TEST_F(UtilsTest, ASimplePoolHandsBackWhatWasReleasedLast)
{
    SimplePool<int> pool;
    pool.Preload(2);
    // Get returns a reference, so the 7 is written into the pooled object and marks it for the
    // check after its release.
    int& taken = pool.Get() = 7;
    pool.Release(taken);
    EXPECT_EQ(pool.Get(), 7);
    pool.Get();
    // This third object goes beyond the two that were preloaded, so the pool has to grow.
    pool.Get();
    EXPECT_EQ(pool.TakenCount(), 3);
}

TEST_F(UtilsTest, RingPointsAreUniformByAreaAndConstantsDrawNothing)
{
    Random::Seed(1);
    EXPECT_EQ(RandomUtils::InsideRingXZ({0, 0}), Vectors::Zero);
    // The sum is 3 from a range whose second bound is below its first, plus -1 from a single
    // value.
    EXPECT_EQ(MinMaxFloat(3, 1).GetRandom() + MinMaxFloat(-1).GetRandom(), 2.0f);
    // A fresh generator with the same seed gives the same first value only if none of the calls
    // above drew a number.
    EXPECT_EQ(Random::Value(), RandomGenerator(1).Value());

    int inner = 0;
    for (int i = 0; i < 2000; ++i) {
        const float radius = Length(RandomUtils::InsideRingXZ({1, 3}));
        ASSERT_TRUE(radius > 0.999f && radius < 3.001f);
        inner += radius < 2.0f ? 1 : 0;
    }
    // The ring from 1 to 2 has 3/8 of the area of the ring from 1 to 3, as (4 - 1) / (9 - 1), so
    // 750 of 2000 points are expected. Points uniform by radius would give about 1000.
    EXPECT_NEAR(inner, 750, 70);
}

TEST_F(UtilsTest, AJumpFollowsItsEndTargetAndLandsExactly)
{
    Transform& jumper = Build(R"({"rotation": [0, 10, 0]})").GetTransform();
    Transform& end = Build(R"({"position": [4, 0, 0], "rotation": [0, 90, 0]})").GetTransform();
    const RoutineHandle jump =
        AnimationUtils::JumpTo(jumper, end, Vectors::Forward * 2.0f, {}, Vector3(3.0f), 2.0f, 1.0f);

    // Half of the one second has passed. The offset of 2 forward, turned by the end's 90 degrees,
    // points along +x, so the jump leads to x = 6 and is now at x = 3, at its full height of 2.
    Step(2, 0.25f);
    EXPECT_TRUE(Near(jumper.Position(), {3, 2, 0}));
    end.SetPosition({4, 0, 8});
    Step(2, 0.25f);
    EXPECT_TRUE(Near(jumper.Position(), {6, 0, 8}));
    // The jumper's first 10 degrees are added to the end's 90.
    EXPECT_TRUE(Near(jumper.EulerAngles(), {0, 100, 0}));
    EXPECT_EQ(jumper.LocalScale(), Vector3(3.0f));
    EXPECT_FALSE(jump.IsRunning());
}

TEST_F(UtilsTest, ListenersPassHooksOnToWiredEvents)
{
    SceneObject& trap = Build(R"({"name": "Trap", "components": {
        "SphereCollider": {},
        "TriggerListener": {"OnEnterEvent": [{"target": "./Bait", "method": "Execute"}]}},
        "children": {"Alarm": {"active": false}, "Bait": {"components": {
            "DeactivateGameObject": {},
            "EnableListener": {"OnDisableEvent": [{"target": "../Alarm", "method": "SetActive", "argument": true}]}}}}})");
    EXPECT_TRUE(trap.RequireComponent<Collider>().IsTrigger());

    // The new sphere enters the trap, which executes the bait's deactivation; the bait's disable
    // event then switches the alarm on.
    Make<SphereCollider>();
    Run(0.1f);
    EXPECT_TRUE(Scene::Find("Trap/Alarm")->IsActiveSelf());
}

TEST_F(UtilsTest, APropertySetterWritesEveryFrameUnlessItHasNoKey)
{
    SceneObject& object = Build(R"({"components": {"MeshRenderer": {},
        "ShaderFloatPropertySetter": {"_renderer": ".", "_key": "_Glow", "_value": 0.5},
        "ShaderFloatPropertySetter#2": {"_renderer": "."}}})");
    Step();
    EXPECT_EQ(object.RequireComponent<Renderer>().Properties().GetFloat(PropertyId("_Glow")), 0.5f);
    // The setter without a key is the last component in the data, hence the last in the list.
    EXPECT_FALSE(object.Components().back()->IsEnabled());
}

}  // namespace
}  // namespace library
