/*
 * Splits the macro's text into pairs of name and value, then searches them in order, so the first
 * name listed wins when two share a value.
 */
#include "engine/core/enum_names.h"

#include <algorithm>

namespace engine {

std::optional<int> EnumInfo::Find(std::string_view name) const
{
    const auto entry = std::ranges::find(_entries, name, &Entry::Name);
    return entry != _entries.end() ? std::optional(entry->Value) : std::nullopt;
}

std::string EnumInfo::NameOf(int value) const
{
    const auto entry = std::ranges::find(_entries, value, &Entry::Value);
    return entry != _entries.end() ? std::string(entry->Name) : std::to_string(value);
}

void EnumInfo::Append(int value)
{
    constexpr std::string_view Separators = ", ";
    // The next name starts where the last one ended: once Left is taken from "Left, Top", the rest
    // is ", Top".
    std::string_view rest = _list;
    if (!_entries.empty())
        rest = {_entries.back().Name.end(), _list.end()};
    rest.remove_prefix(rest.find_first_not_of(Separators));
    _entries.push_back({rest.substr(0, rest.find_first_of(Separators)), value});
}

}  // namespace engine
