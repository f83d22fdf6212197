/*
 * Checks the parts that effects share: tag bits and the filters over them, the values a record
 * passes on, duration modifiers and the cast of an effect's state. Assets are built from inline
 * JSON through Store, so loading and its refusals are exercised as well. The tag tests register
 * the battle types on the plain engine fixture, while the others run on the battle fixture, which
 * can spawn actors.
 */
#include "battle/effects/effect.h"

#include "battle/effects/effect_tag.h"
#include "support/battle/battle_test.h"

namespace battle {
namespace {

using namespace engine;

class EffectTagTest : public support::EngineTest {
protected:
    EffectTagTest() : EngineTest(RegisterBattle) {}

    EffectTag& Tag(std::string_view name)
    {
        return Store<EffectTag>(fmt::format(R"({{"type": "EffectTag", "name": "{}"}})", name));
    }
};

TEST_F(EffectTagTest, EachNameOwnsOneBitUntilTheyRunOut)
{
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(Tag(std::to_string(i)).ID(), 1u << i);
    // A known name gets its old bit again, 1 << 3, and uses up no new one.
    EXPECT_EQ(Tag("3").ID(), 8u);
    EXPECT_EQ(CountLogged("Can't have more than 32"), 0);

    // Past 32 names the bits start over, so the 33rd name shares 1u with the first. Both surplus
    // names log the error, hence the count of two.
    EXPECT_EQ(Tag("One too many").ID(), 1u);
    EXPECT_EQ(Tag("Two too many").ID(), 2u);
    EXPECT_EQ(CountLogged("Can't have more than 32"), 2);
    ExpectError("Can't have more than 32 EffectTag asset in the project.");
}

TEST_F(EffectTagTest, AFilterWantsAllOrAnyOfItsTags)
{
    EffectTag& a = Tag("A");
    EffectTag& b = Tag("B");
    EffectTag& c = Tag("C");
    // The repeated tag must not make the filter ask for more than a and b.
    const MatchingEffectTags all({a, b, a});
    const MatchingEffectTags any({a, b}, MatchingEffectTags::ModeType::Any);

    // The second argument is the answer of an empty filter. In these four calls it is the opposite
    // of the expected result, which shows that it has no say once the filter holds tags.
    EXPECT_FALSE(all.Match(a | c, true));
    EXPECT_TRUE(all.Match(a | b | c, false));
    EXPECT_TRUE(any.Match(b | c, false));
    EXPECT_FALSE(any.Match(c, true));
    EXPECT_TRUE(MatchingEffectTags().Match(0, true));
    EXPECT_FALSE(MatchingEffectTags().Match(a, false));
}

TEST_F(EffectTagTest, AnEmptyEntryIsRefusedOnLoading)
{
    EXPECT_THAT(support::ErrorOf([&] { Store<Effect>(R"({"type": "Effect", "_tags": [null]})"); }),
                testing::HasSubstr("empty entry"));
}

using EffectTest = support::BattleTest;

TEST_F(EffectTest, ARecordSuppliesOnlyWhatItsEffectLeavesOpen)
{
    const EffectInfo none(nullptr, 2.0f, 3.0f);
    EXPECT_EQ(none.Intensity(), -1.0f);
    EXPECT_EQ(none.Duration(), -1.0f);

    const EffectInfo openDuration(&Store<Effect>(R"({"type": "Effect"})"), 2.0f, 3.0f);
    EXPECT_EQ(openDuration.Intensity(), -1.0f);
    EXPECT_EQ(openDuration.Duration(), 3.0f);

    // An intensity of 0 leaves it open, so the record's 2 is used. The duration is not open here
    // and reads -1.
    const EffectInfo openIntensity(&Store<Effect>(R"({"type": "StatsEffect", "_intensity": 0})"), 2.0f, 3.0f);
    EXPECT_EQ(openIntensity.Intensity(), 2.0f);
    EXPECT_EQ(openIntensity.Duration(), -1.0f);
}

TEST_F(EffectTest, TheTargetsModifiersChangeTheDurationOfATaggedEffect)
{
    BattleActor& target = SpawnActor(Enemy);
    const Effect& soaked = Store<Effect>(R"({"type": "Effect", "_tags": ["tags/water.json"]})");
    EXPECT_EQ(Store<Effect>(R"({"type": "Effect"})").GetModifiedDuration(-1.0f, target), -1.0f);
    EXPECT_EQ(soaked.GetModifiedDuration(-1.0f, target), 0.0f);

    // The rows fit Duration * max(0, 1 + AddP) + Add, floored at 0: 4 * 0.5 + 1 = 3, then 4 * 0 +
    // 1 = 1, then 4 - 10 gives 0. In the last row infinity times zero would be NaN, yet 0 is
    // wanted.
    const struct {
        float Duration, Add, AddP, Expected;
    } cases[] = {{4, 1, -0.5f, 3}, {4, 1, -2, 1}, {4, -10, 0, 0}, {Infinity, 0, -1, 0}};
    for (const auto& row : cases) {
        StatsModifiers bundle;
        bundle.EffectDurationModifiers = {{soaked.Tags().Values()[0], row.Add, row.AddP}};
        // Without the reset the modifiers of earlier rows would add up.
        target.Stats().ResetModifiers();
        target.Stats().ApplyModifiers(bundle, 1.0f);
        EXPECT_EQ(soaked.GetModifiedDuration(row.Duration, target), row.Expected);
    }
}

TEST_F(EffectTest, AStateOfAnotherKindIsRefused)
{
    class Mine : public EffectState {};
    EffectState foreign;
    EXPECT_THROW(EffectState::Cast<Mine>(&foreign), Error);
    EXPECT_THROW(EffectState::Cast<Mine>(nullptr), Error);
}

}  // namespace
}  // namespace battle
