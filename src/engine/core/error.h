#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string_view>

namespace engine {

/// Bad data or a misused API. The message says what and where.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args)
{
    throw Error(fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Throws std::out_of_range for an index or an enumeration value outside its list.
[[noreturn]] void FailOutOfRange(std::string_view what, long long value);

template <class Enum>
requires std::is_enum_v<Enum>
[[noreturn]] void FailOutOfRange(std::string_view what, Enum value)
{
    FailOutOfRange(what, static_cast<long long>(value));
}

/// Checked indexing with the signed indices that game data uses.
template <class List>
decltype(auto) At(List& list, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        FailOutOfRange("index", index);
    return list[static_cast<std::size_t>(index)];
}

template <class List>
constexpr int Count(const List& list)
{
    return static_cast<int>(list.size());
}

}  // namespace engine
