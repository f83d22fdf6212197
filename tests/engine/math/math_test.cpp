/*
 * Pins down conventions and edge cases of the math helpers: rotation handedness and Euler order,
 * clamping and rounding, curves, seeded random numbers and number text. The tests share no state.
 * Tolerances appear where rounding can creep in, and exact comparison is used for edge results
 * that must not drift.
 */
#include "engine/math/curve.h"
#include "engine/math/number_format.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "support/engine_test.h"

#include <climits>
#include <set>

namespace engine {
namespace {

using support::Near;

TEST(Rotations, FollowTheLeftHandedConvention)
{
    EXPECT_TRUE(Near(FromEuler(0, 90, 0) * Vectors::Forward, Vectors::Right));
    EXPECT_TRUE(Near(FromEuler(90, 0, 0) * Vectors::Forward, Vectors::Down));
    // Roll takes right to up, pitch takes up to forward and yaw takes forward to right; another
    // order ends elsewhere.
    EXPECT_TRUE(Near(FromEuler(90, 90, 90) * Vectors::Right, Vectors::Right)) << "roll, then pitch, then yaw";
    EXPECT_NEAR(SignedAngle(Vectors::Forward, Vectors::Right, Vectors::Up), 90.0f, 1e-3f);
}

TEST(Rotations, ReadBackAsTheSameTurnWithinOneRevolution)
{
    EXPECT_TRUE(Near(ToEuler(FromEuler(-30, -45, 10)), {330, 315, 10}));
    // At a pitch of 90 or -90, yaw and roll turn about the same axis, so many triples describe one
    // turn. The rotations are compared instead of the angles.
    for (const Vector3& angles : {Vector3(0), Vector3(90, 20, 50), Vector3(-90, 200, 10), Vector3(170, 360, -720)}) {
        const Vector3 read = ToEuler(FromEuler(angles));
        EXPECT_TRUE(Approximately(FromEuler(read), FromEuler(angles)));
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_TRUE(read[axis] >= 0.0f && read[axis] < 360.0f) << read[axis];
    }
}

TEST(Rotations, AimAlongAnyDirection)
{
    EXPECT_EQ(LookRotation(Vectors::Zero), NoRotation);
    // Up and down are parallel to the usual up reference, and back is opposite to forward, so a
    // plain cross product gives no axis for them.
    for (const Vector3& direction : {Vector3(3, 4, -5), Vectors::Up * 2.0f, Vectors::Down, Vectors::Back}) {
        EXPECT_TRUE(Near(LookRotation(direction) * Vectors::Forward, Normalized(direction)));
        EXPECT_TRUE(Near(FromToRotation(Vectors::Forward, direction) * Vectors::Forward, Normalized(direction)));
    }
}

TEST(Scalars, KeepTheirEdgeCases)
{
    EXPECT_TRUE(std::isnan(Clamp(NaN, 0.0f, 1.0f)));
    EXPECT_EQ(Clamp(5, 10, 0), 10);
    EXPECT_EQ(InverseLerp(2, 2, 3), 0.0f);
    EXPECT_EQ(Normalized(Vector3(1e-6f, 0, 0)), Vectors::Zero);
    EXPECT_EQ(Angle(Vectors::Zero, Vectors::Up), 0.0f);
    EXPECT_EQ(DeltaAngle(350, 10), 20.0f);
    // Ties go to the even neighbour here, unlike in FormatFixed, which turns 2.5 into 3.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(TruncateToInt(Infinity), INT_MAX);
    EXPECT_EQ(CeilToInt(-1e30), INT_MIN);
    EXPECT_EQ(FloorToInt(NaN), 0);
}

TEST(Scalars, SmoothDampArrivesWithoutOvershootOrSpeeding)
{
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 600; ++i) {
        const float next = SmoothDamp(value, 10.0f, velocity, 0.2f, 5.0f, 0.01f);
        // At top speed 5 a step of 0.01 covers 0.05; the extra 0.001 allows for rounding.
        ASSERT_TRUE(next >= value && next <= 10.0f && next - value <= 0.051f) << i;
        value = next;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(Curves, HoldTheirEndsUnlessTheyRepeat)
{
    Curve line = Curve::Linear(1, 10, 3, 20);
    EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 12.5f);
    EXPECT_EQ(line.Evaluate(-5), 10.0f);
    EXPECT_EQ(line.Evaluate(Infinity), 20.0f);
    line.SetRepeats(true);
    // The period is 3 - 1 = 2, so time 6 wraps to 2, halfway between 10 and 20.
    EXPECT_FLOAT_EQ(line.Evaluate(6), 15.0f);
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
}

TEST(RandomNumbers, CoverTheirRangesAndMixNeighbouringSeeds)
{
    RandomGenerator random(7);
    std::set<int> seen;
    int lowFirstDraws = 0;
    for (int i = 0; i < 1000; ++i) {
        seen.insert(random.Range(-1, 2));
        // Each seed gives one first draw. If neighbouring seeds gave similar draws, the count
        // would stray far from a quarter of 1000.
        lowFirstDraws += RandomGenerator(i).Value() < 0.25f ? 1 : 0;
    }
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1));
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_NEAR(lowFirstDraws, 250, 50);
}

TEST(NumberFormats, RoundHalvesAwayFromZero)
{
    EXPECT_EQ(FormatFixed(2.5), "3");
    EXPECT_EQ(FormatFixed(-0.125, 2), "-0.13");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatFixed(-0.01, 1), "0.0");
    EXPECT_EQ(FormatGrouped(-123456), "-123,456");
    EXPECT_EQ(FormatGrouped(1234567.25, 1), "1,234,567.3");
}

}  // namespace
}  // namespace engine
