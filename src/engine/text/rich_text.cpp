/*
 * Turns tagged UTF-8 text into a flat list of symbols, each carrying its own size and colour.
 * Parser keeps a stack of sizes and one of colours: opening tags push, closing tags pop, and Add
 * stamps the tops on each new symbol.
 */
#include "engine/text/rich_text.h"

#include "engine/core/utf8.h"

#include <charconv>

namespace engine {
namespace {

/// What follows `prefix` in a tag, without quotes.
std::optional<std::string_view> ValueOf(std::string_view tag, std::string_view prefix)
{
    if (!tag.starts_with(prefix))
        return std::nullopt;
    tag.remove_prefix(prefix.size());
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"')
        tag = tag.substr(1, tag.size() - 2);
    return tag;
}

class Parser {
public:
    explicit Parser(float fontSize) : _sizes{fontSize} {}

    std::vector<TextSymbol> Parse(std::string_view text)
    {
        _symbols.reserve(text.size());
        while (!text.empty()) {
            // A rejected tag gives up only its '<' as text, and parsing resumes right after it. In
            // "a < b <br>" the first '<' finds the '>' of the later tag, fails as " b <br", and
            // the line break still works.
            const std::size_t tagEnd = text.front() == '<' ? text.find('>') : std::string_view::npos;
            if (tagEnd != std::string_view::npos && ApplyTag(text.substr(1, tagEnd - 1)))
                text.remove_prefix(tagEnd + 1);
            else if (const char32_t character = Utf8::Take(text); character != '\r')
                Add(character == '\t' ? ' ' : character);
        }
        return std::move(_symbols);
    }

private:
    void Add(char32_t character, std::string_view spriteName = {})
    {
        _symbols.push_back({character, std::string(spriteName), _sizes.back(), _colors.back()});
    }

    bool ApplyTag(std::string_view tag)
    {
        if (const auto value = ValueOf(tag, "color="))
            return PushColor(*value);
        if (const auto value = ValueOf(tag, "size="))
            return PushSize(*value);

        if (const auto name = ValueOf(tag, "sprite name="); name && !name->empty())
            Add(0, *name);
        else if (tag == "br")
            Add('\n');
        else if (tag == "/color")
            Pop(_colors);
        else if (tag == "/size")
            Pop(_sizes);
        else
            return false;
        return true;
    }

    bool PushColor(std::string_view value)
    {
        const std::optional<Color> color = Color::Parse(value);
        if (color)
            _colors.push_back(color);
        return color.has_value();
    }

    bool PushSize(std::string_view value)
    {
        const bool isPercent = value.ends_with('%');
        const char* end = value.data() + value.size() - (isPercent ? 1 : 0);
        float size = 0.0f;
        // The number must fill the whole value. An empty or out-of-range one leaves size at 0 and
        // is rejected here as well.
        if (std::from_chars(value.data(), end, size).ptr != end || !std::isfinite(size) || size <= 0.0f)
            return false;
        // A percentage is of the base size, not of the enclosing tag: with a base of 40, 150% is
        // 60 even inside `<size=80>`.
        _sizes.push_back(isPercent ? _sizes.front() * size / 100.0f : size);
        return true;
    }

    template <class Stack>
    static void Pop(Stack& stack)
    {
        // The bottom entry holds the defaults and must stay, since Add reads back(). A stray
        // closing tag therefore has no effect, but is still swallowed.
        if (stack.size() > 1)
            stack.pop_back();
    }

    std::vector<TextSymbol> _symbols;
    std::vector<float> _sizes;
    std::vector<std::optional<Color>> _colors{std::nullopt};
};

}  // namespace

std::vector<TextSymbol> ParseRichText(std::string_view text, float fontSize)
{
    return Parser(fontSize).Parse(text);
}

}  // namespace engine
