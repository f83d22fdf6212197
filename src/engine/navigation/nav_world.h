#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"

#include <memory>
#include <vector>

namespace engine {

class NavAgent;
class NavObstacle;
class OffMeshLink;
class TiledNavMesh;

/// What an obstacle carves, before the agent's radius is added.
struct NavHole {
    Vector3 Foot;
    float Radius;
    float Height;

    friend bool operator==(const NavHole&, const NavHole&) = default;
};

struct NavLink {
    Vector3 Start;
    Vector3 End;
    int Area;
    bool IsTwoWay;

    friend bool operator==(const NavLink&, const NavLink&) = default;
};

/// The running engine's active meshes and enabled navigation components. Internal to this folder.
///
/// A change only raises the revision. A mesh catches up when it is next queried, so one that nobody uses costs nothing.
struct NavWorld {
    struct ActiveMesh {
        int HandleId;
        int AgentType;
        std::shared_ptr<TiledNavMesh> Tiles;
    };

    static NavWorld& Get();

    /// Brings a mesh up to date with the obstacles and links.
    void Refresh(TiledNavMesh& tiles);
    /// Links have two transforms of other objects each, and are few: they are polled once a frame.
    void WatchLinks();

    std::vector<ActiveMesh> Meshes;
    std::vector<Ref<NavObstacle>> Obstacles;
    std::vector<Ref<OffMeshLink>> Links;
    std::vector<Ref<NavAgent>> Agents;
    int LastHandleId = 0;
    int Revision = 1;

private:
    void ReadHoles();

    std::vector<NavHole> _holes;
    std::vector<NavLink> _links;
    int _readRevision = 0;
};

}  // namespace engine
