/*
 * Keeps enabled colliders findable by their bounds, through proxies in reused slots that lead to a
 * leaf in their layer's tree or a member of the crowd grid. Add and MarkStale only queue a slot;
 * Current works off the queue, rebuilding shapes and placing them anew, so queries should start
 * from it. Remove takes effect at once.
 */
#include "engine/physics/collision_world.h"

#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/character_controller.h"

#include <algorithm>

namespace engine {
namespace {

/// A leaf is this much larger than its collider, so that most moves leave the tree alone.
constexpr float LeafMargin = 0.25f;
constexpr int MinLeavesToBalance = 16;

}  // namespace

CollisionWorld& CollisionWorld::Current()
{
    CollisionWorld& world = PerEngine<CollisionWorld>();
    // A queued slot may have lost its collider since; Refresh then just clears the mark.
    for (int index : world._stale)
        world.Refresh(world._proxies[index]);
    world._stale.clear();
    return world;
}

void CollisionWorld::Add(Collider& collider)
{
    // Growing may move every proxy, which ends the validity of pointers to them. The stack grows
    // along, because VisitTrees pushes without checking its size.
    if (_free.empty()) {
        _free.push_back(Count(_proxies));
        _proxies.push_back({.Index = _free.back()});
        _stack.resize(_proxies.size() + 1);
    }
    Proxy& proxy = _proxies[_free.back()];
    _free.pop_back();

    proxy.Owner = &collider;
    proxy.Object = &collider.GetObject();
    proxy.Serial = ++_lastSerial;
    proxy.IsTrigger = collider.IsTrigger();
    proxy.IsCharacter = typeid(collider) == typeid(CharacterController);
    collider._proxy = proxy.Index;
    MarkStale(proxy.Index);
}

void CollisionWorld::Remove(Collider& collider)
{
    Proxy& proxy = _proxies[collider._proxy];
    Unplace(proxy);
    proxy.Owner = nullptr;
    proxy.Serial = 0;
    _free.push_back(proxy.Index);
    collider._proxy = -1;
}

void CollisionWorld::MarkStale(int index)
{
    // A slot freed and reused before the refresh is still queued, and that one entry serves its
    // new collider.
    if (!std::exchange(_proxies[index].IsStale, true))
        _stale.push_back(index);
}

const Proxy* CollisionWorld::Find(const Collider& collider) const
{
    return collider._proxy >= 0 ? &_proxies[collider._proxy] : nullptr;
}

void CollisionWorld::Refresh(Proxy& proxy)
{
    proxy.IsStale = false;
    if (!proxy.Owner)
        return;

    ++proxy.Revision;
    proxy.Owner->BuildShape(proxy.Shape);
    const Vector3 extents = proxy.Shape.Extents();
    proxy.Min = proxy.Shape.Center - extents;
    proxy.Max = proxy.Shape.Center + extents;

    // One NaN in a tree would hide the collider's neighbours too.
    const bool hasShape = proxy.Shape.Type != ConvexShape::Kind::None && std::isfinite(Dot(proxy.Min, proxy.Max));
    // Unplace looks up the tree by the proxy's layer, so it must run before the new layer is
    // stored.
    if (!hasShape || proxy.Layer != proxy.Object->Layer())
        Unplace(proxy);
    proxy.Layer = proxy.Object->Layer();
    if (hasShape)
        Place(proxy);
}

void CollisionWorld::Place(Proxy& proxy)
{
    proxy.IsPlaced = true;
    if (proxy.IsCharacter) {
        _crowd.Put({.Min = proxy.Min,
                    .Max = proxy.Max,
                    .Index = proxy.Index,
                    .Layer = proxy.Layer,
                    .Center = proxy.Shape.Center,
                    .HalfHeight = proxy.Shape.HalfSize.y,
                    .Radius = proxy.Shape.Radius,
                    .Object = proxy.Object,
                    .IsTrigger = proxy.IsTrigger});
        return;
    }

    Tree& tree = _trees[proxy.Layer];
    btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(proxy.Min), ToBullet(proxy.Max));
    // With a margin of 0.25, a collider spanning 0 to 1 gets a leaf from -0.25 to 1.25. A shift of
    // 0.2 stays inside; one of 0.3 updates the leaf. Visits still test the exact bounds.
    if (proxy.Leaf && proxy.Leaf->volume.Contain(volume))
        return;

    volume.Expand(ToBullet(Vector3(LeafMargin)));
    if (proxy.Leaf) {
        tree.Nodes.update(proxy.Leaf, volume);
        return;
    }

    // The leaf holds an index, as a pointer would dangle once the proxies move.
    proxy.Leaf = tree.Nodes.insert(volume, reinterpret_cast<void*>(static_cast<std::size_t>(proxy.Index)));
    _occupied = _occupied | LayerMask::Of(proxy.Layer);
    // Colliders that arrive in a row would otherwise make the tree a list.
    if (tree.Nodes.m_leaves >= std::max(MinLeavesToBalance, tree.BalancedCount + tree.BalancedCount / 4)) {
        // Runs first at 16 leaves, then after growth by a quarter: at 20, 25, 31.
        tree.Nodes.optimizeTopDown(4);
        tree.BalancedCount = tree.Nodes.m_leaves;
    }
}

void CollisionWorld::Unplace(Proxy& proxy)
{
    proxy.IsPlaced = false;
    if (proxy.IsCharacter)
        _crowd.Remove(proxy.Index);
    if (!proxy.Leaf)
        return;

    Tree& tree = _trees[proxy.Layer];
    // Clearing the leaf makes a later Place insert a new one.
    tree.Nodes.remove(std::exchange(proxy.Leaf, nullptr));
    if (tree.Nodes.empty()) {
        // Without its bit the layer is skipped by VisitTrees, which would otherwise read a null
        // root.
        _occupied = _occupied & ~LayerMask::Of(proxy.Layer);
        tree.BalancedCount = 0;
    }
}

}  // namespace engine
