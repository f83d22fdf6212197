#pragma once

#include "engine/math/geometry.h"
#include "engine/navigation/nav_filter.h"
#include "engine/navigation/nav_path.h"

#include <memory>
#include <span>

namespace engine {

class TiledNavMesh;
struct NavAgentType;
struct NavSource;

/// Names one activation of a navigation mesh. An empty or spent handle is harmless.
class NavMeshHandle {
public:
    NavMeshHandle() = default;

    /// Queries no longer see the mesh through this activation.
    void Deactivate();

private:
    friend class NavMesh;

    explicit NavMeshHandle(int id) : _id(id) {}

    int _id = 0;
};

/// The ground that one agent type can walk on. Whoever builds it owns it; queries see it while it is activated.
class NavMesh {
public:
    /// How far from the mesh the ends of a path may lie.
    static constexpr float SnapDistance = 5.0f;

    /// An empty mesh.
    explicit NavMesh(int agentType);

    /// Replaces the contents at once. The volume clips the sources in x and z only.
    void Build(const NavAgentType& settings, std::span<const NavSource> sources, const Bounds& volume);
    /// The mesh stays active until the handle says otherwise, even if this object goes.
    [[nodiscard]] NavMeshHandle Activate() const;

    /// Finds the nearest point of the active meshes, measured in three dimensions.
    static bool Sample(Vector3 position, float maxDistance, const NavFilter& filter, NavHit& hit);
    /// Snaps both ends to the mesh and finds the cheapest way. True for a partial path too.
    static bool FindPath(Vector3 from, Vector3 to, const NavFilter& filter, NavPath& path);

private:
    int _agentType;
    std::shared_ptr<TiledNavMesh> _tiles;
};

}  // namespace engine
