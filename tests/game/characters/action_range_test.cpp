/*
 * Checks how ranges and targets register with each other when their colliders touch. The fixture
 * builds both from JSON and subscribes to the enter and exit events of both sides, which add short
 * entries to one shared string, so a single comparison covers which events came and in what order.
 * A test places a target, lets the contacts arrive, and takes the string, which also empties it
 * for the next step.
 */
#include "game/characters/action_range.h"

#include "engine/physics/collider.h"
#include "game/characters/action_range_target.h"
#include "game/register.h"
#include "support/engine_test.h"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

/// Ranges and targets on the layer of trigger areas, kept apart until a test moves them together.
class ActionRangeTest : public support::EngineTest {
protected:
    ActionRangeTest() : EngineTest(RegisterGame) {}

    // `enabled` is pasted into the JSON as it stands, so it has to be "true" or "false". The
    // sphere has a radius of 1, which the positions in the tests rely on.
    ActionRange& AddRange(std::string_view name, Vector3 position, std::string_view enabled = "true")
    {
        ActionRange& range = Build<ActionRange>(fmt::format(
            R"({{"name": "{}", "position": [{}, {}, {}], "components": {{
                "SphereCollider": {{"_isTrigger": true, "_radius": 1}}, "ActionRange": {{"enabled": {}}}}}}})",
            name, position.x, position.y, position.z, enabled));
        Listen(range.TargetEntered, range, "+");
        Listen(range.TargetExited, range, "-");
        return range;
    }

    /// Far off; Place brings it in.
    ActionRangeTarget& AddTarget(std::string_view name, std::string_view colliders = R"("BoxCollider": {})")
    {
        // `colliders` is pasted in as members of the components object, ahead of the target
        // itself, so it must not end with a comma.
        ActionRangeTarget& target = Build<ActionRangeTarget>(
            fmt::format(R"({{"name": "{}", "position": [100, 0, 0], "components": {{{}, "ActionRangeTarget": {{}}}}}})",
                        name, colliders));
        Listen(target.TargetEntered, target, "+");
        Listen(target.TargetExited, target, "-");
        return target;
    }

    /// Lets the contacts of the new places come.
    void Place(const Component& component, Vector3 position)
    {
        component.GetTransform().SetPosition(position);
        Step(2);
    }

    /// "Range+Target" is the range's entry event, "Target+Range" the target's.
    std::string TakeEvents() { return std::exchange(events, {}); }

    template <class Owner>
    void Listen(Event<ActionRange&, ActionRangeTarget&>& event, const Owner& owner, std::string_view sign)
    {
        // The owner's type tells which side is reporting, and the entry then names the other side
        // last. Each entry ends with a space, so the expected strings do too.
        event.Add(owner, [this, &owner, sign](ActionRange& range, ActionRangeTarget& target) {
            const bool isRange = std::is_same_v<Owner, ActionRange>;
            const std::string_view other = isRange ? target.Name() : range.Name();
            events += fmt::format("{}{}{} ", owner.Name(), sign, other);
        });
    }

    static std::vector<std::string> NamesOf(auto list)
    {
        std::vector<std::string> names;
        for (const auto& entry : list)
            names.push_back(entry->Name());
        return names;
    }

    std::string events;
};

TEST_F(ActionRangeTest, TheRangeHearsOfATargetBeforeTheTargetDoes)
{
    ActionRange& range = AddRange("Range", Vectors::Zero);
    ActionRangeTarget& target = AddTarget("Target");
    Place(target, {0.5f, 0, 0});
    EXPECT_EQ(TakeEvents(), "Range+Target Target+Range ");
    EXPECT_THAT(NamesOf(range.Targets()), ElementsAre("Target"));
    EXPECT_THAT(NamesOf(target.EnteredActionRanges()), ElementsAre("Range"));

    Place(target, {5, 0, 0});
    EXPECT_EQ(TakeEvents(), "Range-Target Target-Range ");
    EXPECT_THAT(range.Targets(), IsEmpty());
    EXPECT_THAT(target.EnteredActionRanges(), IsEmpty());
}

TEST_F(ActionRangeTest, ASecondColliderRegistersNothingMoreAndItsExitComesUnmatched)
{
    ActionRange& range = AddRange("Range", Vectors::Zero);
    ActionRangeTarget& target =
        AddTarget("Target", R"("BoxCollider": {}, "SphereCollider": {"_isTrigger": true, "_radius": 3})");
    // Both colliders touch the range here, yet one pair of entries is expected.
    Place(target, {0.5f, 0, 0});
    EXPECT_EQ(TakeEvents(), "Range+Target Target+Range ");

    // The sphere still touches the range after the box has left it.
    Place(target, {2.5f, 0, 0});
    // The box's exit alone takes the target off the list. The sphere, centred at 2.5 with a radius
    // of 3, reaches back to -0.5 and so still overlaps the range.
    EXPECT_EQ(TakeEvents(), "Range-Target Target-Range ");
    EXPECT_THAT(range.Targets(), IsEmpty());
    Place(target, {10, 0, 0});
    // The sphere's exit raises the events again though the target was already out, so a listener
    // must cope with an exit that has no entry before it.
    EXPECT_EQ(TakeEvents(), "Range-Target Target-Range ");
}

TEST_F(ActionRangeTest, SwitchingARangeOffSendsEveryTargetOutLastFirst)
{
    ActionRange& range = AddRange("Range", Vectors::Zero);
    std::vector<Ref<ActionRangeTarget>> targets;
    for (const char* name : {"A", "B", "C"}) {
        targets.emplace_back(AddTarget(name));
        // Placing them one at a time fixes the order of entry as A, B, C, which the reversed order
        // below depends on.
        Place(*targets.back(), {0.2f, 0, 0});
    }
    TakeEvents();
    range.SetEnabled(false);
    EXPECT_EQ(TakeEvents(), "Range-C C-Range Range-B B-Range Range-A A-Range ");
    EXPECT_THAT(range.Targets(), IsEmpty());
    for (const Ref<ActionRangeTarget>& target : targets)
        EXPECT_THAT(target->EnteredActionRanges(), IsEmpty());
    // The range switches its collider off along with itself, and on again later, which is what
    // brings the targets back as fresh entries.
    EXPECT_FALSE(range.RequireComponent<Collider>().IsEnabled());

    // Nothing comes back until the range is on again.
    Step(2);
    EXPECT_EQ(TakeEvents(), "");
    range.SetEnabled(true);
    Step(2);
    EXPECT_EQ(TakeEvents(), "Range+A A+Range Range+B B+Range Range+C C+Range ");
}

TEST_F(ActionRangeTest, SwitchingATargetOffTellsOnlyItsRanges)
{
    ActionRange& near = AddRange("Near", Vectors::Zero);
    ActionRange& far = AddRange("Far", {1.5f, 0, 0});
    ActionRangeTarget& target = AddTarget("Target");
    // Near covers x from -1 to 1 and Far from 0.5 to 2.5, so 0.75 lies in both.
    Place(target, {0.75f, 0, 0});
    TakeEvents();
    target.SetEnabled(false);
    // The ranges report the exit, but the target being switched off raises no event of its own.
    // The lists on both sides are emptied all the same.
    EXPECT_EQ(TakeEvents(), "Near-Target Far-Target ");
    EXPECT_THAT(target.EnteredActionRanges(), IsEmpty());
    EXPECT_THAT(near.Targets(), IsEmpty());
    EXPECT_THAT(far.Targets(), IsEmpty());
}

TEST_F(ActionRangeTest, ARangeMadeSwitchedOffStartsWithItsColliderOff)
{
    ActionRange& range = AddRange("Range", Vectors::Zero, "false");
    const Collider& collider = range.RequireComponent<Collider>();
    EXPECT_FALSE(collider.IsEnabled());
    // The link from collider to range already exists although the range has not been enabled yet.
    EXPECT_EQ(ActionRange::TryGetFrom(collider), &range);
    EXPECT_TRUE(range.IsSelf(collider));
    range.SetEnabled(true);
    EXPECT_TRUE(collider.IsEnabled());
}

TEST_F(ActionRangeTest, ADestroyedRangeIsForgottenByItsCollider)
{
    ActionRange& range = AddRange("Range", Vectors::Zero);
    const Collider& collider = range.RequireComponent<Collider>();
    // This destroys the component and not its object, so the collider lives on and can still be
    // asked for its range.
    DestroyNow(range);
    EXPECT_EQ(ActionRange::TryGetFrom(collider), nullptr);
    // The target lands in the middle of the orphaned collider, where a leftover entry would
    // produce events.
    Place(AddTarget("Target"), Vectors::Zero);
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(ActionRangeTest, OneColliderServesOneRange)
{
    ActionRange& first = AddRange("Range", Vectors::Zero);
    // The refused component reports the error but stays on the object as the second of its type,
    // which is why it can be destroyed below.
    EXPECT_THAT(support::ErrorOf([&] { first.GetObject().AddComponent<ActionRange>(); }),
                testing::HasSubstr("Range: the collider already belongs to another ActionRange"));
    // The refused one's end leaves the first one's entry alone.
    DestroyNow(*first.GetComponents<ActionRange>().at(1));
    // The end of the second component must not clear an entry that belongs to the first.
    EXPECT_EQ(ActionRange::TryGetFrom(first.RequireComponent<Collider>()), &first);
}

}  // namespace
}  // namespace game
