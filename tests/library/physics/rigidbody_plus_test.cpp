/*
 * Steps a body with different gravity multipliers and compares its fall speed with a count of
 * plain gravity steps, then checks which depenetration limits reach the Rigidbody. Each case is
 * built from JSON and read back through the Rigidbody beside the component.
 */
#include "library/physics/rigidbody_plus.h"

#include "engine/physics/rigidbody.h"
#include "library/register.h"
#include "support/physics_test.h"

namespace library {
namespace {

using namespace engine;

class RigidbodyPlusTest : public support::PhysicsTest {
protected:
    RigidbodyPlusTest() : PhysicsTest(RegisterLibrary) {}
};

TEST_F(RigidbodyPlusTest, ScalesGravityOnceTheBodyMoves)
{
    // From rest, the first two steps are under plain gravity.
    const struct {
        float Multiplier;
        bool UsesGravity;
        // Two plain steps come first and the multiplier covers the other eight: 2 + 8 * 3 = 26,
        // and 2 + 8 * 0 = 2.
        float StepsOfGravity;
    } cases[] = {{1.0005f, true, 10}, {3, true, 26}, {0, true, 2}, {3, false, 0}};
    for (const auto& row : cases) {
        auto& plus = Build<RigidbodyPlus>(fmt::format(
            R"({{"components": {{"Rigidbody": {{"_mass": 7, "_useGravity": {}}}, "RigidbodyPlus": {{"_gravityMultiplier": {}}}}}}})",
            row.UsesGravity, row.Multiplier));
        StepPhysics(10);
        EXPECT_NEAR(plus.RequireComponent<Rigidbody>().Velocity().y, -9.81f * 0.02f * row.StepsOfGravity, 0.001f);
        // A multiplier as near to 1 as 1.0005 switches the component off. The speed alone would
        // hardly show it, as 2 + 8 * 1.0005 is 10.004 steps.
        EXPECT_EQ(plus.IsEnabled(), row.StepsOfGravity != 10);
    }
}

TEST_F(RigidbodyPlusTest, PassesOnADepenetrationLimitUnlessItIsNegative)
{
    auto& plus = Build<RigidbodyPlus>(R"({"components": {"RigidbodyPlus": {"_maxDepenetrationVelocity": 0}}})");
    plus.SetMaxDepenetrationVelocity(-5);
    EXPECT_EQ(plus.MaxDepenetrationVelocity(), 0.0f);
    EXPECT_EQ(plus.RequireComponent<Rigidbody>().MaxDepenetrationVelocity(), 0.0f);
}

}  // namespace
}  // namespace library
