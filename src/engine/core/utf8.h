#pragma once

#include <string_view>

namespace engine::Utf8 {

inline constexpr char32_t Replacement = 0xFFFD;

/// Takes the first character off a text that is not empty. A broken sequence gives Replacement.
char32_t Take(std::string_view& text);

}  // namespace engine::Utf8
