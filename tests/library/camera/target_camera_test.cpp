/*
 * Moves a camera rig built from JSON and checks where its pivot and cameras end up. The pivot
 * carries position, pitch, yaw and shake, while its child Eye holds the distance. Setters give the
 * rig a target, which the pivot then approaches over the following steps, unless Teleport or
 * ForceRecenterPosition puts it there at once. Every test gets a fresh rig that has its opening
 * shake still ahead.
 */
#include "library/camera/target_camera.h"

#include "engine/rendering/camera.h"
#include "library/register.h"
#include "support/engine_test.h"

namespace library {
namespace {

using namespace engine;
using support::Near;

class TargetCameraTest : public support::EngineTest {
protected:
    TargetCameraTest() : EngineTest(RegisterLibrary) {}

    /// The largest distance of the pivot from its resting height over the coming time.
    float LargestShake(float seconds)
    {
        float largest = 0.0f;
        // The product is rounded and not cut off, since one such as 0.23 times 100 can come out
        // just below 23 and lose a frame.
        for (int frame = 0; frame < RoundToInt(seconds * 100.0f); ++frame) {
            Step(1, 0.01f);
            largest = std::max(largest, std::abs(rig.TargetHeight() - rig.CurrentPosition().y));
        }
        return largest;
    }

    // The UI and reflection cameras are the same object here, and its data give no field of view,
    // so one found there later was set by the rig.
    TargetCamera& rig = Build<TargetCamera>(R"({
        "components": {"TargetCamera": {"_targetTransform": "./Pivot", "_positionTransform": "./Pivot/Eye",
            "_mainCamera": "./Pivot/Eye", "_uiCamera": "./Other", "_reflectionCamera": "./Other"}},
        "children": {
            "Pivot": {"position": [1, 0, 2], "rotation": [50, 30, 0], "children": {"Eye": {
                "components": {"Camera": {"_fieldOfView": 36}, "CameraDepth": {"_depthTextureMode": "Depth"}}}}},
            "Other": {"components": {"Camera": {}}}}})");
};

TEST_F(TargetCameraTest, StartsFromItsDataAndKeepsOneAngleWhenTheOtherIsSet)
{
    EXPECT_TRUE(Near(rig.CurrentPosition(), {1, 0, 2}));
    EXPECT_EQ(rig.UICamera().FieldOfView(), 36.0f);
    EXPECT_EQ(rig.MainCamera().GetDepthTextureMode(), DepthTextureMode::Depth);

    // The pitch of -10 is read back as 350. The eye sits behind the pivot, so a distance of 12
    // becomes z = -12 in the pivot's space.
    rig.SetPitch(-10.0f);
    rig.SetDistance(12.0f);
    EXPECT_NEAR(rig.Pitch(), 350.0f, 0.01f);
    EXPECT_NEAR(rig.Yaw(), 30.0f, 0.01f);
    EXPECT_TRUE(Near(rig.PositionTransform().LocalPosition(), {0, 0, -12}));
}

TEST_F(TargetCameraTest, SmoothsByItsSpeed)
{
    // One step of 0.05 s leaves (1 + x) / (1 + x + 0.48 x^2 + 0.235 x^3) of the way, with x = speed.
    for (const auto& [speed, x] : {std::pair(0.0f, 0.0f), std::pair(NaN, 0.0f), std::pair(Infinity, 10.0f),
                                   std::pair(2.0f, 10.0f - 30.0f / 6.8f)}) {
        // Each case starts from the origin again. Speeds of zero and NaN leave the pivot still,
        // and infinity arrives within the step. For speed 2 the share left is 3 / 6.8, so 4.41 of
        // the 10 remain and x is 5.59.
        rig.Teleport({});
        rig.SetNormalizedSpeed(speed);
        rig.SetTargetPosition({10, 0, 0});
        Step(1, 0.05f);
        EXPECT_NEAR(rig.CurrentPosition().x, x, 0.001f) << speed;
    }
}

TEST_F(TargetCameraTest, TracksWithinItsBoundsAndStaysWhenTheTargetGoes)
{
    Transform& target = SceneObject::Create("Target").GetTransform();
    target.SetPosition({12, 3, -4});
    rig.SetScrollBounds(Bounds::FromCorners({}, {10, 0, 10}));
    // The target's position is taken over as soon as it is set and is held to the bounds: 12, 3,
    // -4 becomes 10, 0, 0. Once the target is let go, its next move has no effect.
    rig.SetTrackedTargetTransform(&target);
    rig.SetTrackedTargetTransform(nullptr);
    target.SetPosition({5, 0, 5});
    EXPECT_TRUE(Near(rig.TargetPosition(), {10, 0, 0}));

    rig.SetTrackedTargetTransform(&target);
    // The pivot is put on the target before that is destroyed, so the half second afterwards would
    // reveal any drift.
    rig.ForceRecenterPosition();
    DestroyNow(target.GetObject());
    Run(0.5f);
    EXPECT_TRUE(Near(rig.CurrentPosition(), {5, 0, 5}));
}

TEST_F(TargetCameraTest, ShakesAtTheStartAndANewShakeNeverLengthensARunningOne)
{
    // The rig shakes by itself at the start. After 0.16 s it rests exactly at its target height,
    // which is why the next check can compare with 0.
    EXPECT_GT(LargestShake(0.16f), 0.05f);
    EXPECT_EQ(LargestShake(0.1f), 0.0f);

    rig.Shake(0.3f, 0.05f);
    // The second call passes 5.0, yet the rig is at rest 0.53 s after both calls. Until then it
    // moves on, with a peak of 0.15 in the first 0.3 s.
    rig.Shake(5.0f, 0.3f, 0.1f);
    EXPECT_NEAR(LargestShake(0.3f), 0.15f, 0.005f);
    EXPECT_GT(LargestShake(0.23f), 0.0f);
    EXPECT_EQ(LargestShake(0.1f), 0.0f);
}

}  // namespace
}  // namespace library
