#pragma once

#include <array>
#include <cstdint>

namespace engine {

inline constexpr int MaxNavAreas = 16;

/// Whose mesh a query looks at, which of its areas count, and what a unit of way costs in each.
struct NavFilter {
    constexpr NavFilter() { Costs.fill(1.0f); }
    constexpr NavFilter(int agentType, std::uint32_t areaMask) : AgentType(agentType), AreaMask(areaMask)
    {
        Costs.fill(1.0f);
    }

    int AgentType = 0;
    std::uint32_t AreaMask = 0;  ///< One bit for each area.
    std::array<float, MaxNavAreas> Costs{};
};

}  // namespace engine
