#pragma once

#include "engine/core/ref.h"
#include "engine/physics/convex_shape.h"
#include "engine/physics/crowd_grid.h"
#include "engine/scene/layers.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <bit>
#include <vector>

namespace engine {

class Collider;
class SceneObject;

/// A collider's presence in the world. The places are reused, so whoever remembers one also notes its serial.
struct Proxy {
    bool Touches(Vector3 min, Vector3 max) const
    {
        return Min.x <= max.x && Max.x >= min.x && Min.z <= max.z && Max.z >= min.z && Min.y <= max.y && Max.y >= min.y;
    }

    Vector3 Min;
    Vector3 Max;
    Collider* Owner = nullptr;  ///< Null while the place is free.
    const SceneObject* Object = nullptr;
    std::uint64_t Serial = 0;    ///< New each time a collider enters the world; 0 while the place is free.
    std::uint32_t Revision = 0;  ///< Changes with the shape, the pose and the layer.
    int Index = 0;
    int Layer = 0;
    bool IsTrigger = false;
    bool IsCharacter = false;
    bool IsStale = false;
    bool IsPlaced = false;       ///< Can be found: it has a shape, and is in a tree or in the crowd.
    btDbvtNode* Leaf = nullptr;  ///< Null for a character, and for a collider without a shape.
    ConvexShape Shape;
};

/// Where the enabled colliders are: one bounding-volume tree for each layer, so that a mask costs nothing, and the
/// character controllers in a grid of their own. A visit gives the trees' colliders first, then the characters.
///
/// A collider that moves is only noted. It is measured again when the world is next asked for.
class CollisionWorld {
public:
    /// The running engine's world, brought up to date.
    static CollisionWorld& Current();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkStale(int index);

    /// Valid until a collider is added.
    const std::vector<Proxy>& Proxies() const { return _proxies; }
    /// Null for a collider that is not in the world.
    const Proxy* Find(const Collider& collider) const;

    /// Calls `visit(proxy)` for each collider on these layers whose bounds touch the box. It must not change the world,
    /// nor start another visit.
    template <class Visitor>
    void Visit(Vector3 min, Vector3 max, LayerMask mask, Visitor visit)
    {
        VisitTrees(min, max, mask, visit);
        VisitCrowd(min, max, mask,
                   [&](const CrowdGrid::Member& member) { visit(_proxies[static_cast<std::size_t>(member.Index)]); });
    }

    /// The first part of a visit: every collider but the character controllers.
    template <class Visitor>
    void VisitTrees(Vector3 min, Vector3 max, LayerMask mask, Visitor visit)
    {
        const btDbvtVolume box = btDbvtVolume::FromMM({min.x, min.y, min.z}, {max.x, max.y, max.z});
        for (std::uint32_t layers = (mask & _occupied).Bits; layers != 0; layers &= layers - 1) {
            // A path down a tree passes each collider at most once, so the stack, kept that long, never overflows.
            const btDbvtNode** top = _stack.data();
            *top++ = _trees[static_cast<std::size_t>(std::countr_zero(layers))].Nodes.m_root;
            while (top != _stack.data()) {
                const btDbvtNode* node = *--top;
                if (!Intersect(node->volume, box))
                    continue;
                if (node->isinternal()) {
                    *top++ = node->childs[0];
                    *top++ = node->childs[1];
                } else if (const Proxy& proxy = _proxies[reinterpret_cast<std::size_t>(node->data)];
                           proxy.Touches(min, max)) {
                    visit(proxy);
                }
            }
        }
    }

    /// The second part of a visit: the character controllers, given as their members in the grid, which hold what a
    /// move reads of them.
    template <class Visitor>
    void VisitCrowd(Vector3 min, Vector3 max, LayerMask mask, Visitor visit) const
    {
        _crowd.Visit(min, max, mask, visit);
    }

private:
    struct Tree {
        btDbvt Nodes;
        int BalancedCount = 0;  // the leaves that it had when it was last balanced
    };

    void Refresh(Proxy& proxy);
    void Place(Proxy& proxy);
    void Unplace(Proxy& proxy);

    std::vector<Proxy> _proxies;
    std::vector<int> _free;
    std::vector<int> _stale;
    std::vector<const btDbvtNode*> _stack;
    std::array<Tree, Layers::Count> _trees;
    CrowdGrid _crowd;
    LayerMask _occupied;
    std::uint64_t _lastSerial = 0;
};

}  // namespace engine
