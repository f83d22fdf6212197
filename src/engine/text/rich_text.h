#pragma once

#include "engine/math/color.h"

#include <string>
#include <vector>

namespace engine {

/// One character or inline sprite, with what the tags around it say.
struct TextSymbol {
    char32_t Character = 0;
    std::string SpriteName;  ///< Empty for a character.
    float Size = 0.0f;       ///< Of the em.
    std::optional<Color> TagColor;
};

/// Decodes UTF-8 and applies `<color=#rrggbb>`, `<size=40>`, `<size=150%>`, their closing tags, `<br>` and
/// `<sprite name="Money">`. Any other tag stays as text, and a broken byte becomes U+FFFD.
std::vector<TextSymbol> ParseRichText(std::string_view text, float fontSize);

}  // namespace engine
