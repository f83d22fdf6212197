/*
 * Plays camera shakes with and without a rig and reads the height of the rig's target after fixed
 * steps.
 */
#include "battle/fx/camera_shake_fx.h"

#include "library/camera/target_camera.h"
#include "library/register.h"
#include "support/engine_test.h"

namespace battle {
namespace {

using library::TargetCamera;

class CameraShakeFXTest : public support::EngineTest {
protected:
    // The library's types are registered for the components that the prefab names.
    CameraShakeFXTest() : EngineTest(library::RegisterLibrary) {}
};

TEST_F(CameraShakeFXTest, AsksTheRigOnlyWithAPositiveDuration)
{
    WriteAsset("Prefabs/[TARGET-CAMERA].json", R"({"children": {"Pivot": {}}, "components": {"Camera": {},
        "TargetCamera": {"_targetTransform": "./Pivot", "_positionTransform": "./Pivot", "_mainCamera": ".",
            "_uiCamera": ".", "_reflectionCamera": "."}}})");
    // This check has to come before the call to Instance, which creates the rig.
    CameraShakeFX{.Duration = 1.0f}.Play();
    EXPECT_FALSE(TargetCamera::HasInstance()) << "a shake never makes a rig";

    const TargetCamera& rig = TargetCamera::Instance();
    Step(4, 0.25f);  // the rig's own shake at its start dies down
    CameraShakeFX{.Duration = 0.0f, .Magnitude = 4.0f}.Play();
    Step(2, 0.25f);
    EXPECT_EQ(rig.TargetHeight(), 0.0f);

    CameraShakeFX{.Duration = 1.0f, .Magnitude = 4.0f, .Interval = 0.5f}.Play();
    Step(1, 0.25f);
    // After 0.25 seconds, half of the interval, the height is half of the magnitude of 4.
    EXPECT_NEAR(rig.TargetHeight(), 2.0f, 0.001f);
}

}  // namespace
}  // namespace battle
