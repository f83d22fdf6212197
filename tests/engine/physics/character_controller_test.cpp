/*
 * Drives a CharacterController through small scenes and compares its end position, grounded state
 * and reported hits with values worked out by hand. Each test places ground or boxes, moves the
 * fixture's walker directly with Move or in small portions with Walk, then reads its transform.
 * Two small components on the walker's object record what a move calls back. No physics step is
 * run here, so a move and its hits must be complete when Move returns.
 */
#include "engine/math/random.h"
#include "support/physics_test.h"

namespace engine {
namespace {

using support::Near;

class HitListener final : public Component {
public:
    std::vector<ControllerHit> Hits;

protected:
    void OnControllerHit(const ControllerHit& hit) override { Hits.push_back(hit); }
};

/// Hears no hits of its own.
class LateStarter final : public Component {
public:
    bool HasStarted = false;

protected:
    void OnFirstFrame() override { HasStarted = true; }
};

/// The walker is 0.5 wide from its axis, with its skin.
class CharacterControllerTest : public support::PhysicsTest {
protected:
    Vector3 Position() const { return walker.GetTransform().Position(); }

    // Splits the way into equal moves and adds 0.05 down to each, which keeps the walker pressed
    // to the ground. The downward part is per move and not shared out: the default 100 moves ask
    // for 5 units down in all.
    void Walk(Vector3 way, int moves = 100)
    {
        for (int i = 0; i < moves; ++i)
            walker.Move(way / static_cast<float>(moves) + Vectors::Down * 0.05f);
    }

    CharacterController& walker = Make<CharacterController>();
};

TEST_F(CharacterControllerTest, LandsAndStaysAtGroundLevelAcrossSeams)
{
    PlaceGround(0, 4);
    PlaceGround(4, 4);
    walker.GetTransform().SetPosition({0, 3, 0});
    walker.Move({0, -1, 0});
    EXPECT_FALSE(walker.IsGrounded());
    walker.Move({0, -50, 0});
    EXPECT_TRUE(Near(Position(), Vectors::Zero, 1e-5f));

    walker.GetTransform().SetPosition(Vectors::Zero);
    // Each move is only 0.005 along x, so the seam is crossed in tiny portions. The height is then
    // compared exactly, because a tolerance would hide a slow drift.
    Walk({5, 0, 0}, 1000);
    EXPECT_TRUE(walker.IsGrounded());
    EXPECT_EQ(Position().y, 0.0f);
    EXPECT_TRUE(Near(Position(), {5, 0, 0}));

    walker.GetTransform().SetPosition(Vectors::Zero);
    // Even a move this short must count in full; a minimum distance inside Move would leave x at
    // 0.
    walker.Move({1e-6f, 0, 0});
    EXPECT_EQ(Position().x, 1e-6f);
}

TEST_F(CharacterControllerTest, AScaledCharacterStandsOnTheGroundToo)
{
    PlaceGround();
    for (float scale : {0.5f, 3.0f}) {
        walker.GetTransform().SetLocalScale(Vector3(scale));
        Walk(Vectors::Zero);
        EXPECT_TRUE(Near(Position(), Vectors::Zero));
    }
}

TEST_F(CharacterControllerTest, SlidesAlongAThinWallIntoACornerAndReportsItsHits)
{
    BoxCollider& ground = PlaceGround();
    BoxCollider& wall = PlaceBox({0, 1, 2}, {40, 2, 0});
    PlaceBox({10, 1, 0}, {1, 2, 40});
    auto& listener = walker.GetObject().AddComponent<HitListener>();

    // The requested length is 13, since 9 + 144 + 16 = 169, and MoveLength reports that rather
    // than the distance covered. The wall has no depth and stands at z = 2, so the axis stops at 2
    // - 0.5 = 1.5 while x still gains its full 3.
    walker.Move({3, -12, 4});
    EXPECT_TRUE(Near(Position(), {3, 0, 1.5f}));
    ASSERT_EQ(listener.Hits.size(), 2u);
    EXPECT_EQ(listener.Hits[0].Collider, &wall);
    EXPECT_TRUE(Near(listener.Hits[0].Normal, Vectors::Back));
    EXPECT_FLOAT_EQ(listener.Hits[0].MoveLength, 13.0f);
    EXPECT_EQ(listener.Hits[1].Collider, &ground);

    // Already against the wall, the walker slides along x until the box face at 9.5 stops its axis
    // at 9.
    walker.Move({100, 0, 100});
    EXPECT_TRUE(Near(Position(), {9, 0, 1.5f}));
}

// A hit is a notice to every component, so it first runs a first-frame hook that is due, whether or not anything on
// the object listens for hits.
TEST_F(CharacterControllerTest, AHitRunsAPendingFirstFrameHookWithNobodyListening)
{
    PlaceBox({0, 1, 2}, {4, 4, 1});
    auto& starter = walker.GetObject().AddComponent<LateStarter>();
    // The box's near face is at z = 1.5 and the walker reaches to 0.5, so this move ends clear of
    // it and only the next one hits.
    walker.Move({0, 0, 0.5f});
    EXPECT_FALSE(starter.HasStarted);
    walker.Move({0, 0, 2});
    EXPECT_TRUE(starter.HasStarted);
}

TEST_F(CharacterControllerTest, PassesTriggersAndOtherLayersAndRestsWhileDisabled)
{
    PlaceBox({0, 1, 2}, {4, 4, 1}).SetTrigger(true);
    PlaceBox({0, 1, 4}, {4, 4, 1}).GetObject().SetLayer(Ghost);
    walker.Move({0, 0, 6});
    walker.SetEnabled(false);
    // A disabled walker ignores the move; otherwise it would end at z = 12.
    walker.Move({0, 0, 6});
    EXPECT_TRUE(Near(Position(), {0, 0, 6}));
}

TEST_F(CharacterControllerTest, ClimbsLowLedgesAndGentleSlopesOnly)
{
    PlaceGround();
    // The ledges are centered on the ground plane, so their tops are at half their height: 0.25 is
    // climbed and 0.4 is not. In the same way the slope limit lies between 30 and 60 degrees.
    const struct {
        Vector3 Center, Size;
        float Pitch;
        bool IsClimbed;
    } cases[] = {
        {{0, 0, 5}, {4, 0.5f, 6}, 0, true},
        {{0, 0, 5}, {4, 0.8f, 6}, 0, false},
        {{0, 0, 2}, {4, 0.1f, 20}, -30, true},
        {{0, 0, 2}, {4, 0.1f, 20}, -60, false},
    };
    for (const auto& obstacle : cases) {
        BoxCollider& box = PlaceBox(obstacle.Center, obstacle.Size, {obstacle.Pitch, 0, 0});
        walker.GetTransform().SetPosition(Vectors::Zero);
        Walk({0, 0, 5});
        SCOPED_TRACE(obstacle.Pitch + obstacle.Size.y);
        // The ledges begin at z = 2, where a blocked walker stops short of 3. The height check
        // also rejects creeping up the steep slope.
        EXPECT_EQ(Position().z > 3.0f, obstacle.IsClimbed);
        EXPECT_EQ(Position().y > 0.001f, obstacle.IsClimbed);
        EXPECT_TRUE(walker.IsGrounded());
        DestroyNow(box.GetObject());
    }
}

TEST_F(CharacterControllerTest, LeavesWhatItWasPutInto)
{
    PlaceGround();
    PlaceBox({0.3f, 2, 0}, {1, 4, 10});
    walker.GetTransform().SetPosition({0, -0.2f, 0});
    // An empty move still resolves overlaps. The box spans x from -0.2 to 0.8, so the short way
    // out is to the left, to -0.2 - 0.5 = -0.7, and the ground pushes the walker up by 0.2.
    walker.Move(Vectors::Zero);
    EXPECT_TRUE(Near(Position(), {-0.7f, 0, 0}));
}

TEST_F(CharacterControllerTest, ACrowdThatStartsInOneSpotSpreadsOutAndNeitherClimbsNorPassesTheWall)
{
    PlaceGround();
    PlaceBox({0, 1, 3}, {60, 2, 0.2f});
    RandomGenerator random(1);
    std::vector<CharacterController*> crowd{&walker, &Make<CharacterController>()};
    while (crowd.size() < 20)
        crowd.push_back(&Place<CharacterController>({random.Range(-2.0f, 2.0f), 0, random.Range(-4.0f, 0.0f)}));

    // The frames ask for 16 units forward in all, far more than the distance to the wall, so the
    // crowd keeps pressing against it.
    for (int frame = 0; frame < 400; ++frame) {
        for (CharacterController* member : crowd)
            member->Move({0, -0.01f, 0.04f});
    }
    for (CharacterController* member : crowd) {
        const Vector3 position = member->GetTransform().Position();
        EXPECT_EQ(position.y, 0.0f);
        // The wall's face is at z = 2.9, which leaves 2.4 for the axis.
        EXPECT_LT(position.z, 2.401f);
        // Two walkers side by side are 1.0 apart; the crush may squeeze them a little closer than
        // that.
        for (CharacterController* other : crowd)
            EXPECT_TRUE(other == member || Distance(position, other->GetTransform().Position()) > 0.94f);
    }
}

}  // namespace
}  // namespace engine
