/*
 * Pins down the edge cases of the small helpers for numbers, texts and colours, which are plain
 * functions and need no engine running. Tables pair an input with its exact output, so a change in
 * rounding, splitting or clamping shows up as a differing text or number.
 */
#include "library/extenders/color_extender.h"
#include "library/extenders/number_extenders.h"
#include "library/extenders/string_extender.h"
#include "support/engine_test.h"

namespace library {
namespace {

using engine::Color;
using support::Near;

TEST(Extenders, ClampsTestTheLowerBoundFirstAndPassNaN)
{
    // The bounds are reversed on purpose. 5 is below the lower bound 10 and becomes 10; 15 passes
    // that test, is above the upper bound 0 and becomes 0. Comparisons with NaN are false, so a
    // NaN value passes through and a NaN bound does not limit.
    EXPECT_EQ(Range(5.0f, 10, 0), 10.0f);
    EXPECT_EQ(Range(15.0f, 10, 0), 0.0f);
    EXPECT_TRUE(std::isnan(Range(engine::NaN, 0, 1)));
    EXPECT_EQ(RangeMin(1.0f, engine::NaN), 1.0f);
}

TEST(Extenders, ShortNumbersCutDigitsOff)
{
    // Digits are dropped and not rounded, so 999999 stays 999.9k and never turns into 1000.0k.
    // Negative numbers are written in full, and millions are the largest unit, even for the
    // greatest int.
    const std::tuple<int, std::string, std::string> cases[] = {{999, "999", "999"},
                                                               {1000, "1.0k", "1.00k"},
                                                               {1999, "1.9k", "1.99k"},
                                                               {999999, "999.9k", "999.99k"},
                                                               {1234567, "1.2m", "1.23m"},
                                                               {-5000, "-5000", "-5000"},
                                                               {2147483647, "2147.4m", "2147.48m"}};
    for (const auto& [value, one, two] : cases) {
        EXPECT_EQ(ToShortString(value), one);
        EXPECT_EQ(ToShortString(value, true), two);
    }
    // The result is held to the range from 0 to 9999.
    EXPECT_EQ(ToStringNoAlloc(-3), "0");
    EXPECT_EQ(ToStringNoAlloc(12345), "9999");
}

TEST(Extenders, TitlesSplitIdentifiers)
{
    // A new word starts at a capital after a small letter, at a digit and after one, and at an
    // underscore or tab, which becomes a space. Later words get a capital, the first keeps its
    // case, and a run of capitals stays together.
    const std::pair<std::string, std::string> cases[] = {{"moveSpeed", "move Speed"},
                                                         {"max_health", "max Health"},
                                                         {"level2Boss", "level 2 Boss"},
                                                         {"ABCdef", "ABC Def"},
                                                         {"aBC", "a BC"},
                                                         {"x2y", "x 2 Y"},
                                                         {"a\tb", "a B"}};
    for (const auto& [identifier, title] : cases)
        EXPECT_EQ(ToTitle(identifier), title);
    // The limit counts characters of the result, so the space after the first word is the fifth
    // and last.
    EXPECT_EQ(ToTitle("moveSpeed", 5), "move ");
}

TEST(Extenders, ColoursSurviveTheTripThroughHSV)
{
    // The colours cover a hue that wraps below zero, an alpha other than 1, a channel above 1 that
    // must not be clamped, and a grey, which has no hue.
    for (const Color color :
         {Color(1, 0, 0.5f), Color(0.2f, 0.9f, 0.4f, 0.5f), Color(0.1f, 0.3f, 2.0f), Color(0.5f, 0.5f, 0.5f)}) {
        const HSV hsv = ToHSV(color);
        EXPECT_TRUE(Near(FromHSV(hsv.Hue, hsv.Saturation, hsv.Value, hsv.Alpha), color));
    }
    EXPECT_TRUE(Near(V(Color(1, 0, 0, 0.5f), 0.5f), Color(0.5f, 0, 0, 0.5f)));
}

}  // namespace
}  // namespace library
