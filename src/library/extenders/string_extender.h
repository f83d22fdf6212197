#pragma once

#include <string>
#include <string_view>

namespace library {
inline namespace StringExtender {

/// Only ASCII letters change.
std::string ToUpper(std::string_view text);

/// Splits an identifier into words: "level2Boss" gives "level 2 Boss". A `maxLength` of 0 or more cuts the result.
std::string ToTitle(std::string_view text, int maxLength = -1);

}  // namespace StringExtender
}  // namespace library
