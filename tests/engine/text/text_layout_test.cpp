/*
 * Checks the two stages that turn marked-up text into placed glyphs. ParseRichText decodes UTF-8
 * and tags into symbols that carry their own size, colour or sprite; TextLayout::Make then breaks
 * those symbols into lines and gives each item a pen position. The layout tests measure reference
 * widths with the same font first, so they don't depend on its exact metrics.
 */
#include "engine/text/text_layout.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class TextLayoutTest : public support::EngineTest {
protected:
    static TextLayout LayOut(std::string_view text, const TextLayout::Options& options = {})
    {
        return TextLayout::Make(ParseRichText(text, 100), options);
    }
};

TEST(RichTextTest, DecodesCharactersAndLeavesBadTagsAsText)
{
    // A stray continuation byte and a truncated sequence each become one U+FFFD, carriage returns
    // vanish, and closing tags with nothing to close are dropped. The second literal is split in
    // two because the b after \x80 would otherwise be read as a further hex digit.
    const std::pair<std::string_view, std::u32string_view> cases[] = {
        {"é×€😀", U"é×€😀"},
        {"a\x80"
         "b\xE2\x82",
         U"a\uFFFDb\uFFFD"},
        {"a<br>b\r\n</color></size>", U"a\nb\n"},
        {"1<2 <b> <color=x> <size=-1> <size=> <", U"1<2 <b> <color=x> <size=-1> <size=> <"},
    };
    for (const auto& [text, expected] : cases) {
        std::u32string characters;
        for (const TextSymbol& symbol : ParseRichText(text, 10))
            characters += symbol.Character;
        EXPECT_TRUE(characters == expected) << text;
    }
}

TEST(RichTextTest, TagsNest)
{
    const auto symbols = ParseRichText(
        R"(<color=#ff0000><size=150%>a<color=#0000ff><size=4>b</size></color>c</size></color><sprite name="Money">)",
        10);
    ASSERT_EQ(symbols.size(), 4u);
    // The innermost tag wins and closing it brings back the outer value: b is blue at 4, then c is
    // red again at 150% of 10, which is 15.
    EXPECT_TRUE(symbols[1].TagColor == Colors::Blue && symbols[1].Size == 4);
    EXPECT_TRUE(symbols[2].TagColor == Colors::Red && symbols[2].Size == 15);
    EXPECT_TRUE(!symbols[3].TagColor && symbols[3].Size == 10 && symbols[3].SpriteName == "Money");
}

TEST_F(TextLayoutTest, BreaksAtSpacesAndCutsOnlyWordsThatCannotFit)
{
    const float twoWords = LayOut("mow mow").Size.x;
    // A width that fits exactly doesn't wrap, and spaces at a break take no room. In "a mowmowmow"
    // the long word first moves to a line of its own and is then cut in two, giving three lines. A
    // negative width still places one letter per line, so the layout always advances.
    const struct {
        const char* Text;
        float Width;
        int Lines;
        bool IsCut;
    } cases[] = {
        {"mow mow", twoWords, 1, false},    {"mow mow   mow", twoWords, 2, false}, {"mow mow", twoWords - 1, 2, false},
        {"mow\n\nmow", twoWords, 3, false}, {"a mowmowmow", twoWords, 3, true},    {"mow", -5, 3, true},
        {"", twoWords, 0, false},
    };
    for (const auto& test : cases) {
        const TextLayout layout = LayOut(test.Text, {.WrapWidth = test.Width});
        EXPECT_EQ(layout.LineCount, test.Lines) << test.Text;
        EXPECT_EQ(layout.HasCutWord, test.IsCut) << test.Text;
    }
}

TEST_F(TextLayoutTest, AlignsEachLineWithoutItsTrailingSpaces)
{
    const TextLayout layout = LayOut("mmm\nm  ", {.Align = Alignment::TopRight});
    ASSERT_EQ(layout.Items.size(), 4u);
    EXPECT_NEAR(layout.Items[0].Pen.x, -layout.Size.x, 0.01f);
    // Both are the last m of their line. Counting the two trailing spaces would push the lower one
    // to the left.
    EXPECT_NEAR(layout.Items[3].Pen.x, layout.Items[2].Pen.x, 0.01f);
    EXPECT_NEAR(layout.Items[0].Pen.y - layout.Items[3].Pen.y, 120, 0.01f);
    EXPECT_LT(layout.Items[0].Pen.y, 0);
}

TEST_F(TextLayoutTest, TheLineAfterACutIsNotKernedAgainstTheLineBefore)
{
    const float o = LayOut("o").Size.x;
    ASSERT_LT(LayOut("To").Size.x, LayOut("T").Size.x + o - 1) << "the pair must be kerned";

    const struct {
        Alignment Align;
        float Pen;
    } cases[] = {{Alignment::Left, 0}, {Alignment::Center, -o / 2}};
    for (const auto& test : cases) {
        // No letter fits a width of 1, so the word is cut after T. Kerning carried over the cut
        // would pull the o left of the expected pen by more than the one unit asserted above.
        const TextLayout cut = LayOut("To", {.Align = test.Align, .WrapWidth = 1});
        ASSERT_EQ(cut.LineCount, 2);
        EXPECT_NEAR(cut.Items[1].Pen.x, test.Pen, 0.01f);
    }
}

TEST_F(TextLayoutTest, ABrokenFontIsAnErrorThatNamesIt)
{
    WriteAsset("fonts/body.otf", "not a font");
    EXPECT_THAT(support::ErrorOf([] { LayOut("a"); }), testing::HasSubstr("fonts/body.otf"));
}

}  // namespace
}  // namespace engine
