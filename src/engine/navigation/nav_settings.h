#pragma once

#include "engine/data/asset.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A kind of body that gets a mesh of its own, and how finely that mesh is built.
struct NavAgentType {
    std::string Name;
    float Radius = 0.5f;
    float Height = 2.0f;
    float Climb = 0.4f;       ///< The highest step.
    float Slope = 45.0f;      ///< The steepest ground, in degrees.
    float VoxelSize = 0.25f;  ///< Halving it makes edges twice as exact, and the build four times as slow.
    int TileSize = 64;        ///< In voxels. Carving rebuilds whole tiles.

    static void Describe(TypeBuilder<NavAgentType>& type);
};

/// A kind of ground. Where two lie at one height, the later in the list wins.
struct NavArea {
    std::string Name;
    float Cost = 1.0f;

    static void Describe(TypeBuilder<NavArea>& type);
};

/// The agent types and the areas, from "settings/navigation.json". Each is known by its place in its list.
class NavSettings final : public Asset {
public:
    /// Loads them on first use.
    static const NavSettings& Get();

    const std::vector<NavAgentType>& AgentTypes() const { return _agentTypes; }
    const std::vector<NavArea>& Areas() const { return _areas; }
    /// These two throw for an unknown name.
    int AreaIndex(std::string_view name) const;
    std::uint32_t AreaMask(std::initializer_list<std::string_view> names) const;

    void OnLoad() override;

    static void Describe(TypeBuilder<NavSettings>& type);

private:
    std::vector<NavAgentType> _agentTypes;
    std::vector<NavArea> _areas;
};

}  // namespace engine
