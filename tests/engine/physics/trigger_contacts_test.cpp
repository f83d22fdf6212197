/*
 * Follows the enter and exit calls around a trigger sphere of radius 0.5 at the origin. Colliders
 * are moved or switched between steps, a physics step compares the pairs with those of the step
 * before, and the Listener on either object notes what it hears. Taking the notes empties them, so
 * each expectation covers just the calls since the last one. An empty result therefore means that
 * a pair was kept without a repeated call.
 */
#include "support/allocation_count.h"
#include "support/physics_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Listener final : public Component {
public:
    std::function<void(Collider&)> OnEnter;

    /// "+Name" for each enter and "-Name" for each exit since the last call.
    std::vector<std::string> Take() { return std::exchange(_heard, {}); }

protected:
    void OnTriggerEnter(Collider& other) override
    {
        // The note is made before the hook runs, so it remains even if the hook throws or destroys
        // the other object.
        _heard.push_back("+" + other.Name());
        if (OnEnter)
            OnEnter(other);
    }

    void OnTriggerExit(Collider& other) override { _heard.push_back("-" + other.Name()); }

private:
    std::vector<std::string> _heard;
};

class TriggerTest : public support::PhysicsTest {
protected:
    TriggerTest() { area.SetTrigger(true); }

    std::vector<std::string> HeardInAStep()
    {
        StepPhysics();
        return listener.Take();
    }

    // The sphere must be declared before the listener, which is added to its object during
    // construction.
    SphereCollider& area = Place<SphereCollider>(Vectors::Zero, "Area");
    Listener& listener = area.GetObject().AddComponent<Listener>();
};

TEST_F(TriggerTest, BothSidesHearOneEnterAndOneExitEvenWhileDisabled)
{
    auto& walker = Place<CharacterController>({0.9f, -1, 0}, "Walker");
    auto& theirs = walker.GetObject().AddComponent<Listener>();
    theirs.SetEnabled(false);
    Place<SphereCollider>({-0.9f, 0, 0}, "Trigger").SetTrigger(true);
    // Its center is about 1.27 from the area's while the radii add up to 1, so only the bounding
    // boxes meet and no call may come.
    Place<SphereCollider>({0, 0.9f, 0.9f}, "Only in the bounds");
    Place<SphereCollider>(Vectors::Zero, "Ghost").GetObject().SetLayer(Ghost);

    EXPECT_THAT(HeardInAStep(), ElementsAre("+Walker", "+Trigger"));
    EXPECT_THAT(HeardInAStep(), IsEmpty());
    // Moving the controller takes effect for triggers at the next step, where its center is 1.9
    // away.
    walker.Move({1, 0, 0});
    EXPECT_THAT(HeardInAStep(), ElementsAre("-Walker"));
    // The walker's listener is disabled, yet it has heard both calls.
    EXPECT_THAT(theirs.Take(), ElementsAre("+Area", "-Area"));
}

TEST_F(TriggerTest, EachTriggerKeepsItsOwnPairsAndASteadyStepAllocatesNothing)
{
    auto& other = Place<SphereCollider>({10, 0, 0}, "Other");
    other.SetTrigger(true);
    auto& theirs = other.GetObject().AddComponent<Listener>();
    auto& visitor = Place<SphereCollider>({0.9f, 0, 0}, "Visitor");
    Place<SphereCollider>({10.9f, 0, 0}, "Rock");
    EXPECT_THAT(HeardInAStep(), ElementsAre("+Visitor"));
    EXPECT_THAT(theirs.Take(), ElementsAre("+Rock"));

    // An extra step without changes lets buffers settle before the allocations are counted.
    StepPhysics();
    EXPECT_EQ(support::CountAllocations([&] { StepPhysics(); }), 0);
    // The visitor leaves one trigger and enters the other within a single step. It ends about 0.71
    // from the other's center, and the rock that is already there is not announced again.
    visitor.GetTransform().SetPosition({10.5f, 0, 0.5f});
    EXPECT_THAT(HeardInAStep(), ElementsAre("-Visitor"));
    EXPECT_THAT(theirs.Take(), ElementsAre("+Visitor"));
    EXPECT_THAT(HeardInAStep(), IsEmpty());
    EXPECT_THAT(theirs.Take(), IsEmpty());
}

TEST_F(TriggerTest, ResizingAndLayersKeepPairsButSwitchingOffForgetsThem)
{
    auto& other = Place<BoxCollider>({2, 0, 0}, "Other");
    EXPECT_THAT(HeardInAStep(), IsEmpty());
    // The box begins at x = 1.5, outside the radius of 0.5 but inside 2.
    area.SetRadius(2);
    EXPECT_THAT(HeardInAStep(), ElementsAre("+Other"));
    // A negative radius counts as its absolute value, so the pair still overlaps. Neither this nor
    // the new layer may cause an exit and another enter.
    area.SetRadius(-3);
    other.GetObject().SetLayer(Ground);
    EXPECT_THAT(HeardInAStep(), IsEmpty());

    // Switching off drops the pair without an exit call, which makes the next overlap a new enter.
    other.SetEnabled(false);
    EXPECT_THAT(HeardInAStep(), IsEmpty());
    other.SetEnabled(true);
    EXPECT_THAT(HeardInAStep(), ElementsAre("+Other"));
    // The area is off only between two steps, yet its pairs are forgotten all the same.
    area.GetObject().SetActive(false);
    area.GetObject().SetActive(true);
    EXPECT_THAT(HeardInAStep(), ElementsAre("+Other"));
    // A layer that no longer meets the area's ends the pair with an exit, unlike switching off,
    // because both colliders are still there.
    other.GetObject().SetLayer(Ghost);
    EXPECT_THAT(HeardInAStep(), ElementsAre("-Other"));
}

TEST_F(TriggerTest, AHookMayDestroyAndCreateCollidersAndMayFail)
{
    Place<SphereCollider>(Vectors::Zero, "First");
    const Ref<Collider> second = Place<SphereCollider>(Vectors::Zero, "Second");
    Place<SphereCollider>(Vectors::Zero, "Third");
    listener.OnEnter = [&](Collider& other) {
        if (other.Name() != "First")
            return;
        // The hook destroys the collider it was called for, so other must not be used after this.
        DestroyNow(other.GetObject());
        DestroyNow(second->GetObject());
        Place<SphereCollider>(Vectors::Zero, "New");
        throw std::runtime_error("tripped");
    };

    // The second is gone before its turn, the new one waits for the next step, and the exception
    // does not keep the third from being heard.
    EXPECT_THAT(HeardInAStep(), ElementsAre("+First", "+Third"));
    // The destroyed colliders get no exit call.
    EXPECT_THAT(HeardInAStep(), ElementsAre("+New"));
    ExpectError("tripped");
}

}  // namespace
}  // namespace engine
