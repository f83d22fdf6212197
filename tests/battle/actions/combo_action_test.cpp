/*
 * Tests a combo, a slot that offers its member actions one after another and rests once for the
 * whole run. The fighter has a combo of Jab, Hook and Kick beside a separate action, Other.
 * Perform runs what a slot offers until the fighter is free again and returns its name, so a test
 * reads the sequence as names, then checks the weight and cooldown that the combo reports between
 * runs.
 */
#include "battle/actions/combo_action.h"

#include "ability_test.h"

namespace battle {
namespace {

using namespace engine;

class ComboActionTest : public support::AbilityTest {
protected:
    /// Runs the slot to the end of its action's recovery, and names that action.
    std::string Perform(BattleActionSlot& slot)
    {
        EXPECT_TRUE(fighter.ExecuteAction(slot, Vector3(0, 0, 4)));
        // The name is taken at once, while the action is still current, because the wait below
        // lasts until there is none. A refused order gives an empty name.
        const std::string name = fighter.HasCurrentAction() ? fighter.CurrentAction()->Name() : "";
        EXPECT_TRUE(RunUntil([&] { return !fighter.HasCurrentAction(); }));
        return name;
    }

    // The members' cooldowns of 3, 4 and 10 all differ, so the time left on the combo tells which
    // member it rests for.
    BattleActor& fighter = SpawnActor(Ally, {}, {R"("_actions": ["./Combo", "./Other"])", {}, R"(
        "Other": {"components": {"AbilityAction": {}}},
        "Combo": {"components": {"ComboAction": {"_timeOut": 2, "_actions": ["./Jab", "./Hook", "./Kick"]}},
                  "children": {
            "Jab": {"components": {"AbilityAction": {"_cooldownDurationMinMax": 3, "_decisionWeight": 7}}},
            "Hook": {"components": {"AbilityAction": {"_cooldownDurationMinMax": 4, "_castTime": 0.2}}},
            "Kick": {"components": {"AbilityAction": {"_cooldownDurationMinMax": 10}}}}})"});
    ComboAction& combo = *fighter.GetComponentInChildren<ComboAction>();
};

TEST_F(ComboActionTest, RunsItsMembersInTurnAndRestsOnlyAfterTheLast)
{
    fighter.Stats().ApplyModifiers({.CooldownReductionAdd = 0.2f}, 1.0f);
    combo.SetSource(&fighter);  // binding again must not make it count each member twice
    EXPECT_EQ(Perform(combo), "Jab");
    // An infinite weight outranks any finite one, so a combo under way is preferred until it is
    // finished.
    EXPECT_EQ(combo.DecisionWeight(), Infinity);
    // An action from outside the combo comes in between, and the combo still goes on with Hook.
    EXPECT_EQ(Perform(*fighter.Stats().Actions()[1]), "Other");
    EXPECT_EQ(Perform(combo), "Hook");
    EXPECT_EQ(Perform(combo), "Kick");

    EXPECT_EQ(combo.DecisionWeight(), 7.0f);
    // Kick's 10 s less a fifth make 8; the cooldowns of Jab and Hook add nothing. Taking off 7
    // leaves 1 s, which the 1.1 s run then uses up.
    EXPECT_NEAR(combo.CooldownTimeLeft(), 8.0f, 0.001f);
    EXPECT_FALSE(fighter.CanExecuteAction(combo));
    fighter.DecreaseCooldown(7.0f);
    Run(1.1f);
    EXPECT_EQ(Perform(combo), "Jab");
}

TEST_F(ComboActionTest, LeftWaitingItFallsBackAndRestsForItsLatestMember)
{
    Perform(combo);
    combo.DecreaseCooldown(2.0f);  // does nothing under way
    // The time-out is 2 s, so Hook is still waiting at 1.9 s and the combo is back at Jab by 2.1
    // s. Jab's full 3 s start at the time-out, which leaves about 2.9.
    Run(1.9f);
    EXPECT_EQ(combo.Current()->Name(), "Hook");
    Run(0.2f);
    EXPECT_EQ(combo.Current()->Name(), "Jab");
    EXPECT_NEAR(combo.CooldownTimeLeft(), 2.9f, 0.04f);
}

TEST_F(ComboActionTest, OneThatMayBeInterruptedWeighsAsItsNextMemberDoes)
{
    BattleActor& caster = SpawnActor(Ally, {}, {R"("_actions": ["./Combo"])", {}, R"(
        "Combo": {"components": {"ComboAction": {"_allowInterruptCombo": true, "_actions": ["./Jab", "./Hook"]}},
                  "children": {"Jab": {"components": {"AbilityAction": {}}},
                               "Hook": {"components": {"AbilityAction": {"_decisionWeight": 3}}}}})"});
    ComboAction& loose = *caster.GetComponentInChildren<ComboAction>();
    caster.ExecuteAction(loose, Vector3(0, 0, 4));
    // The reference is taken while Jab is current and stays with Jab after the combo has moved on.
    // The weight is then the 3 of Hook, not infinity.
    ASSERT_TRUE(RunTo(*loose.Current(), ActionStep::Recovering));
    EXPECT_EQ(loose.DecisionWeight(), 3.0f);
}

TEST_F(ComboActionTest, AnEmptyComboOffersNothing)
{
    auto& empty = Make<ComboAction>("Empty");
    EXPECT_EQ(empty.Current(), nullptr);
    EXPECT_EQ(empty.DecisionWeight(), 0.0f);
    EXPECT_ANY_THROW(empty.Execute(Vectors::Zero));
}

}  // namespace
}  // namespace battle
