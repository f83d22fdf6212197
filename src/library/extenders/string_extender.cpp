/*
 * Changes case and splits identifiers by plain ASCII tests, so the result does not depend on the
 * locale. ToTitle asks StartsWord where to put a space, capitalises what follows one, and cuts the
 * finished text last.
 */
#include "library/extenders/string_extender.h"

namespace library {
namespace {

bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}
bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}
bool IsLetter(char c)
{
    return IsLower(c) || IsUpper(c);
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool ContinuesCharacter(char c)
{
    // UTF-8 continuation bytes have the top bits 10. The mask makes the test work whether char is
    // signed or not.
    return (c & 0xC0) == 0x80;
}
char Upper(char c)
{
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

bool StartsWord(std::string_view text, std::size_t index)
{
    if (index == 0)
        return false;
    const char previous = text[index - 1];
    const char current = text[index];
    // The split comes after the whole run of capitals, deliberately: "ABCdef" gives "ABC Def".
    const bool followsCapitals = index >= 2 && IsUpper(text[index - 2]) && IsUpper(previous) && IsLower(current);
    return followsCapitals || (IsLower(previous) && IsUpper(current)) || (IsLetter(previous) && IsDigit(current)) ||
           (IsDigit(previous) && IsLetter(current));
}

// Counts characters, not bytes, so a multi-byte one is never split: a count of 2 keeps all three
// bytes of "hé" in "héy". A count of 0 empties the text.
void KeepFirstCharacters(std::string& text, int count)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!ContinuesCharacter(text[i]) && count-- == 0)
            text.resize(i);
    }
}

}  // namespace

inline namespace StringExtender {

std::string ToUpper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = Upper(c);
    return upper;
}

std::string ToTitle(std::string_view text, int maxLength)
{
    std::string title;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Looks at the original text, where an underscore is not a letter, so "max_hp" gets no
        // second space.
        if (StartsWord(text, i))
            title += ' ';
        char c = text[i] == '_' ? ' ' : text[i];
        // The first letter keeps its case: "max_hp" becomes "max Hp". Other white space before a
        // letter becomes a plain space.
        if (IsLetter(c) && !title.empty() && IsSpace(title.back())) {
            title.back() = ' ';
            c = Upper(c);
        }
        title += c;
    }
    if (maxLength >= 0)
        KeepFirstCharacters(title, maxLength);
    return title;
}

}  // namespace StringExtender
}  // namespace library
