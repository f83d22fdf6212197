/*
 * Moves the camera through its director and reads the outcome from the rig that the director
 * steers. One fixture changes pitch, yaw, distance and tracked transform and checks what a reset
 * restores; the other boots the game and checks that showing a point hides the HUD and then gives
 * the view back. Moves take time, so a test runs the clock before it reads where they ended.
 */
#include "game/camera/game_camera.h"

#include "library/camera/target_camera.h"
#include "support/game/game_test.h"

namespace game {
namespace {

using namespace engine;
using library::TargetCamera;
using support::Near;

/// The rig starts at (0, 0, 2), with pitch 50, yaw 10, distance 30 and a field of view of 36.
class GameCameraTest : public support::GameTest {
protected:
    Vector3 PitchYawDistance() const { return {rig.Pitch(), rig.Yaw(), rig.Distance()}; }

    GameCamera& director = *GameCamera::Instance();
    TargetCamera& rig = TargetCamera::Instance();
};

TEST_F(GameCameraTest, AResetUndoesEveryMoveButTheLookAtPoint)
{
    EXPECT_FALSE(director.ResetPlayerTracking().IsActive());

    // NaN leaves a value as it is: the yaw is still 10 afterwards.
    director.To(0.5f, {4, 0, 4}, 80.0f, NaN, 60.0f, 20.0f);
    Run(0.6f);
    EXPECT_TRUE(Near(PitchYawDistance(), {80, 10, 60}, 0.01f));
    EXPECT_EQ(rig.PositionSmoothTime(), 0.0f);
    director.To(0.5f, {5, 0, 5}, NaN, 350.0f);
    Run(0.6f);
    EXPECT_FALSE(director.IsTrackingPlayer());

    const Tween back = director.ResetPlayerTracking();
    EXPECT_TRUE(director.IsTrackingPlayer());
    Run(0.1f);
    // The yaw goes from 350 to 10 through 0, so it stays within 10 degrees of 0. The long way
    // would already have taken it further off.
    EXPECT_LT(std::abs(DeltaAngle(rig.Yaw(), 0.0f)), 10.0f) << "the short way round";
    Run(0.8f);
    EXPECT_TRUE(back.IsActive());
    EXPECT_TRUE(Near(PitchYawDistance(), {50, 10, 30}, 0.01f));
    EXPECT_EQ(rig.FOV(), 36.0f);
    EXPECT_EQ(rig.PositionSmoothTime(), 0.1f);
    EXPECT_TRUE(Near(rig.TargetPosition(), {5, 0, 5}));
}

TEST_F(GameCameraTest, AResetReturnsToTheTransformThatWasTrackedFirst)
{
    Transform& hero = SceneObject::Create("Hero").GetTransform();
    Transform& boss = SceneObject::Create("Boss").GetTransform();
    rig.SetTrackedTargetTransform(&hero);

    director.To(0.5f, boss);
    // A second move must not replace the remembered hero with the boss.
    director.To(0.7f, boss, 70.0f);
    EXPECT_EQ(rig.TrackedTargetTransform(), &boss);
    EXPECT_EQ(rig.PositionSmoothTime(), 0.7f);
    director.ResetPlayerTracking();
    EXPECT_EQ(rig.TrackedTargetTransform(), &hero);
}

TEST_F(GameCameraTest, TheLowViewIsThePitchAtCreation)
{
    rig.SetPitch(20.0f);
    director.SetPlayerTrackingHeight(true);
    Run(0.6f);
    EXPECT_NEAR(rig.Pitch(), GameCamera::RaisePitch, 0.01f);
    director.SetPlayerTrackingHeight(false);
    Run(0.6f);
    // The low view is 50, from the rig's creation, and not the 20 set later.
    EXPECT_NEAR(rig.Pitch(), 50.0f, 0.01f);
}

class CameraShowTest : public support::GameTest {};

TEST_F(CameraShowTest, ThePointIsShownWithoutTheHUDAndTheLastShowEndsIt)
{
    Boot();
    const TargetCamera& rig = TargetCamera::Instance();
    GameCamera::Instance()->Show({9, 0, 9});
    Run(3.9f);
    EXPECT_TRUE(UI().IsHUDHidden());
    EXPECT_TRUE(Near(rig.TargetPosition(), {9, 0, 9}));
    Run(1.0f);
    EXPECT_FALSE(UI().IsHUDHidden());
    EXPECT_TRUE(Near(rig.TargetPosition(), {0, 0, 2}));
    EXPECT_EQ(rig.PositionSmoothTime(), 0.1f);

    const RoutineHandle first = GameCamera::Instance()->Show({9, 0, 9});
    Run(3.0f);
    GameCamera::Instance()->Show({1, 0, 1});
    EXPECT_FALSE(first.IsRunning());
    Run(3.0f);
    // Six seconds after the first show began it would have been over, so the HUD is hidden by the
    // second.
    EXPECT_TRUE(UI().IsHUDHidden());
}

}  // namespace
}  // namespace game
