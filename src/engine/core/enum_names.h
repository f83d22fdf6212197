#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// The names of an enumeration's values.
class EnumInfo {
public:
    template <class Enum>
    EnumInfo(std::string_view names, std::initializer_list<Enum> values) : _list(names)
    {
        for (Enum value : values)
            Append(static_cast<int>(value));
    }

    std::optional<int> Find(std::string_view name) const;
    /// The number itself for a value that has no name.
    std::string NameOf(int value) const;
    /// All names, separated by commas.
    std::string_view List() const { return _list; }

private:
    struct Entry {
        std::string_view Name;
        int Value;
    };

    void Append(int value);

    std::string_view _list;
    std::vector<Entry> _entries;
};

template <class Enum>
requires std::is_enum_v<Enum> std::string NameOf(Enum value)
{
    return DescribeEnum(value).NameOf(static_cast<int>(value));
}

}  // namespace engine

/// Lets data and NameOf use an enumeration's names. Write it in the enumeration's namespace, outside any class:
///
///     ENUM_NAMES(Direction, Left, Top, Right, Bottom)
#define ENUM_NAMES(Enum, ...)                                                                                          \
    inline const ::engine::EnumInfo& DescribeEnum(Enum)                                                                \
    {                                                                                                                  \
        using enum Enum;                                                                                               \
        static const ::engine::EnumInfo enumInfo(#__VA_ARGS__, {__VA_ARGS__});                                         \
        return enumInfo;                                                                                               \
    }
