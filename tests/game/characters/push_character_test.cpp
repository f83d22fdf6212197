/*
 * Checks how a moving character pushes another one when its controller reports a hit. Two tests
 * hand made-up hits straight to the pusher's hook and read the motion that the obstacle's
 * navigator has gathered, while the last lets real walking produce the contact. A made-up hit
 * needs a motion on the pusher's navigator first, since the push depends on the angle between that
 * motion and the hit normal.
 */
#include "game/characters/push_character.h"

#include "engine/physics/character_controller.h"
#include "game/characters/game_character.h"
#include "library/navigation/character_controller_navigator.h"
#include "support/engine_test.h"
#include "support/game/base_builder.h"
#include "support/library/nav_map.h"

namespace game {
namespace {

using namespace engine;
using support::Near;

class PushCharacterTest : public support::EngineTest {
protected:
    PushCharacterTest() : EngineTest(RegisterGame) {}

    /// Something that the pusher runs into, with a navigator that only stores what it is given.
    SceneObject& AddObstacle(std::string_view layer, std::string_view navigator)
    {
        // The doubled braces are escapes for fmt. The navigator text follows the collider inside
        // "components", so it must start with a comma or be empty.
        return Build(fmt::format(R"({{"layer": "{}", "position": [0, 0, 1],
            "components": {{"CapsuleCollider": {{}}{}}}}})",
                                 layer, navigator));
    }

    /// The controller's report of a hit on `other`, whose normal points back at the pusher.
    static ControllerHit HitOn(const SceneObject& other, Vector3 normal, float moveLength)
    {
        return {.Collider = other.GetComponent<Collider>(), .Normal = normal, .MoveLength = moveLength};
    }

    void Report(const ControllerHit& hit) const
    {
        // The hooks are public on the base, for the engine.
        static_cast<Component&>(*pusher).OnControllerHit(hit);
    }

    support::NavMap map;
    // Members are initialised in the order of their declaration: the map comes before the pusher,
    // and the pusher before the reference below, which dereferences it.
    Ref<PushCharacter> pusher =
        Build<PushCharacter>(support::BaseBuilderCharacter(0, 0, "", R"(, "PushCharacter": {})"));
    library::CharacterControllerNavigator& pusherNavigator =
        *pusher->GetComponent<library::CharacterControllerNavigator>();
};

TEST_F(PushCharacterTest, APushIsTheMoveLengthAlongTheNormalScaledByHowStraightTheMoveIs)
{
    struct Case {
        Vector3 Motion;  // of the pusher's move under way
        float Share;
    };
    // The share is the cosine between the motion and the way into the obstacle, but at least 0.1:
    // the diagonal gives 0.7071, while sideways, backward and zero motion give 0.1.
    for (const Case& test : {Case{{0, 0, 0.3f}, 1}, Case{{0.2f, 0, 0.2f}, 0.70710678f}, Case{{0.3f, 0, 0}, 0.1f},
                             Case{{0, 0, -0.3f}, 0.1f}, Case{Vectors::Zero, 0.1f}}) {
        SceneObject& other = AddObstacle("CharacterPhysic.Default", R"(, "DummyNavigator": {})");
        auto& navigator = *other.GetComponent<library::Navigator>();
        // A start other than zero tells adding from replacing: the straight case goes from 0.5 to
        // 0.9 and then 1.3.
        navigator.SetMotion({0, 0, 0.5f});
        pusherNavigator.SetMotion(test.Motion);
        Report(HitOn(other, {0, 0, -1}, 0.4f));
        EXPECT_TRUE(Near(navigator.Motion(), {0, 0, 0.5f + 0.4f * test.Share}, 1e-5f))
            << test.Motion.x << ", " << test.Motion.z;
        // A second hit in the same move adds as much again.
        Report(HitOn(other, {0, 0, -1}, 0.4f));
        EXPECT_TRUE(Near(navigator.Motion(), {0, 0, 0.5f + 0.8f * test.Share}, 1e-5f));
        Destroy(other);
    }
}

TEST_F(PushCharacterTest, OnlyACharacterWithANavigatorOfItsOwnIsPushed)
{
    pusherNavigator.SetMotion({0, 0, 0.3f});
    // The first two rows have a navigator but the wrong layer, the third the right layer but no
    // navigator.
    for (const auto& [layer, components] : {std::pair{"ObstaclePhysic.High", R"(, "DummyNavigator": {})"},
                                            {"Terrain.Ground", R"(, "DummyNavigator": {})"},
                                            {"CharacterPhysic.Default", ""}}) {
        SceneObject& other = AddObstacle(layer, components);
        // The child's navigator would move if the lookup went on into the children of the object
        // hit.
        Build(R"({"components": {"DummyNavigator": {}}})", &other.GetTransform());
        Report(HitOn(other, {0, 0, -1}, 0.4f));
        for (const Ref<library::Navigator>& navigator : other.GetComponentsInChildren<library::Navigator>())
            EXPECT_EQ(navigator->Motion(), Vectors::Zero) << layer;
    }
}

TEST_F(PushCharacterTest, WalkingIntoAnotherCharacterShovesItAlong)
{
    GameCharacter& other = Build<GameCharacter>(support::BaseBuilderCharacter(0, 1.2f));
    Step();
    for (int frame = 0; frame < 30; ++frame) {
        pusher->GetComponent<GameCharacter>()->Move(Vectors::Forward);
        Step();
    }
    const Vector3 pushed = other.GetTransform().Position();
    // The other character began at z 1.2, so the bounds show both of them beyond that point, and x
    // near 0 rules out a slip past the side.
    EXPECT_GT(pushed.z, 2.5f);
    EXPECT_NEAR(pushed.x, 0.0f, 0.01f);
    EXPECT_GT(pusher->GetTransform().Position().z, 1.5f);
}

}  // namespace
}  // namespace game
