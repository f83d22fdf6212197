/*
 * Checks how a stick push becomes movement of the player's character. A test sets a stick vector
 * on the PlayerInput, lets frames run where needed, and reads back the direction, the navigator's
 * hold flag or the character's position. The fixture boots the game, then lays the floor, turns
 * the camera and builds the character, so `info` and `input` are ready when a test body begins.
 * Other tests cover how an input comes to exist beside a PlayerInfo, which input the joystick
 * serves, and how the game takes one away.
 */
#include "game/input/player_input.h"

#include "engine/rendering/camera.h"
#include "game/characters/game_character.h"
#include "game/characters/player_info.h"
#include "game/ui/ui_player_input.h"
#include "library/camera/target_camera.h"
#include "library/navigation/character_controller_navigator.h"
#include "support/game/base_builder.h"
#include "support/game/game_test.h"

namespace game {
namespace {

using namespace engine;
using support::Near;

// The floor is 20 by 20 around this point with its top at y = 0, so a walk along +x has 10 units
// before the edge.
constexpr Vector3 Start{0, 0, -50};

/// The shipped game, with the player's character on a floor of its own away from the battle, and the camera turned
/// to look along +x.
class PlayerInputTest : public support::GameTest {
protected:
    void SetUp() override
    {
        Boot();
        Build(
            R"({"layer": "Terrain.Ground", "position": [0, -0.5, -50], "components": {"BoxCollider": {"_size": [20, 1, 20]}}})");
        library::TargetCamera::Instance().SetYaw(90);
        info = Build<PlayerInfo>(support::BaseBuilderCharacter(Start.x, Start.z, "", R"(, "PlayerInfo": {})"));
        // The character is built with a PlayerInfo and no PlayerInput, so the one fetched here
        // came with the marker.
        input = info->GetPlayerInput();
    }

    library::CharacterControllerNavigator& Navigator() const { return input->Character().GetNavigator(); }
    Vector3 Position() const { return info->GetTransform().Position(); }

    Ref<PlayerInfo> info;
    Ref<PlayerInput> input;
};

TEST_F(PlayerInputTest, TheMarkerBringsTheInputWhichBindsItselfToTheJoystick)
{
    EXPECT_EQ(&info->GetGameCharacter(), info->GetComponent<GameCharacter>());
    EXPECT_EQ(&input->Character(), &info->GetGameCharacter());
    EXPECT_EQ(UI().GetPlayerInput().GetPlayerInput(), input.Get());

    // One that is there already is kept.
    PlayerInfo& second = Build<PlayerInfo>(
        support::BaseBuilderCharacter(5, -50, "", R"(, "PlayerInput": {"enabled": false}, "PlayerInfo": {})"));
    EXPECT_EQ(second.GetComponents<PlayerInput>().size(), 1u);
    EXPECT_FALSE(second.GetPlayerInput()->IsEnabled());
    // The joystick follows the latest player, even though that input is disabled.
    EXPECT_EQ(UI().GetPlayerInput().GetPlayerInput(), second.GetPlayerInput());
}

TEST_F(PlayerInputTest, TheStickHasADeadZoneAndALengthOfAtMostOne)
{
    struct Case {
        std::optional<Vector2> Stick;
        Vector2 Direction;
    };
    // The dead zone ends at exactly 0.1 and does not rescale what lies beyond it: 0.09 gives zero,
    // 0.1 stays 0.1. (3, 4) has length 5 and shrinks to (0.6, 0.8), while (0.3, 0.4), of length
    // 0.5, passes unchanged. A push inside the dead zone still reads as moving; nullopt alone does
    // not.
    for (const Case& test :
         {Case{Vector2(0.09f, 0), {0, 0}}, Case{Vector2(0.1f, 0), {0.1f, 0}}, Case{Vector2(3, 4), {0.6f, 0.8f}},
          Case{Vector2(0.3f, 0.4f), {0.3f, 0.4f}}, Case{std::nullopt, {0, 0}}}) {
        input->SetMoveDirection(test.Stick);
        EXPECT_EQ(input->IsMoving(), test.Stick.has_value());
        const Vector2 direction = input->MoveDirection();
        EXPECT_NEAR(direction.x, test.Direction.x, 1e-6f);
        EXPECT_NEAR(direction.y, test.Direction.y, 1e-6f);
    }
}

TEST_F(PlayerInputTest, UpOnTheStickIsTheCamerasHeading)
{
    input->SetMoveDirection(Vector2(0, 1));
    EXPECT_TRUE(Near(input->GlobalMoveDirection(), {1, 0, 0}));
    // With the camera looking along +x its left is +z, so half a push to the left gives (0, 0,
    // 0.5) and keeps its length.
    input->SetMoveDirection(Vector2(-0.5f, 0));
    EXPECT_TRUE(Near(input->GlobalMoveDirection(), {0, 0, 0.5f}));
}

TEST_F(PlayerInputTest, AStickInUseWalksTheCharacterAndOneAtRestHoldsIt)
{
    input->SetMoveDirection(Vector2(0, 1));
    Run(0.5f);
    EXPECT_FALSE(Navigator().ForceHoldPosition());
    EXPECT_GT(Position().x, 2.0f);
    EXPECT_NEAR(Position().z, Start.z, 0.01f);

    // Rest has two forms, no stick at all and a push inside the dead zone, and both must stop the
    // character within one step.
    for (const std::optional<Vector2>& rest : {std::optional<Vector2>(), std::optional(Vector2(0.05f, 0))}) {
        input->SetMoveDirection(rest);
        Step();
        const Vector3 held = Position();
        EXPECT_TRUE(Navigator().ForceHoldPosition());
        EXPECT_FALSE(Navigator().IsUpdatingMove());
        Run(0.2f);
        EXPECT_TRUE(Near(Position(), held));
    }

    // The stick still rests at (0.05, 0) here, so it is the disabling that lifts the hold.
    input->SetEnabled(false);
    EXPECT_FALSE(Navigator().ForceHoldPosition());
}

TEST_F(PlayerInputTest, AReleaseCountsOnlyInTheFrameOfIt)
{
    EXPECT_FALSE(input->IsMoveRelease());
    input->SetMoveRelease(true);
    EXPECT_TRUE(input->IsMoveRelease());
    Step();
    EXPECT_FALSE(input->IsMoveRelease());
    // Without a step in between, the flag can still be withdrawn within its own frame.
    input->SetMoveRelease(true);
    input->SetMoveRelease(false);
    EXPECT_FALSE(input->IsMoveRelease());
}

TEST_F(PlayerInputTest, TheGameTakesTheInputOffACharacter)
{
    GetGame().RemovePlayerInput(info->GetObject());
    Step();
    EXPECT_FALSE(input);
    EXPECT_FALSE(info->GetComponent<PlayerInput>());
    // A second call finds no input on the character and must be harmless.
    GetGame().RemovePlayerInput(info->GetObject());
}

}  // namespace
}  // namespace game
