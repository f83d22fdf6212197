#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// The id by which an animator knows a parameter, a state or a tag. Case matters; the empty name is 0.
constexpr int AnimationId(std::string_view name)
{
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char letter : name)
        hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619u;
    return name.empty() ? 0 : static_cast<int>(hash);
}

}  // namespace engine
