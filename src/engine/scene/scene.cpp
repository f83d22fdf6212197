/*
 * Offers copying, destroying, loading and finding as free functions that rest on the engine's
 * SceneGraph. Destroy only dooms its target and leaves the teardown for later, while DestroyNow
 * tears down inside the call. The lookups start from the graph's list of roots.
 */
#include "engine/scene/scene.h"

#include "engine/core/per_engine.h"
#include "engine/data/asset_store.h"
#include "engine/scene/scene_graph.h"

namespace engine {

SceneObject& detail::Copy(const SceneObject& original, const Placement& placement)
{
    return static_cast<SceneObject&>(PerEngine<SceneGraph>().Copy(original, original, placement));
}

Component& detail::Copy(const Component& original, const Placement& placement)
{
    // The graph copies the whole object but returns the copy of its second argument, here the
    // component, which is why the cast holds.
    return static_cast<Component&>(PerEngine<SceneGraph>().Copy(original.GetObject(), original, placement));
}

void Destroy(SceneObject& object)
{
    PerEngine<SceneGraph>().Doom(object);
}
void Destroy(Component& component)
{
    PerEngine<SceneGraph>().Doom(component);
}
void DestroyNow(SceneObject& object)
{
    PerEngine<SceneGraph>().DestroyNow(object);
}
void DestroyNow(Component& component)
{
    PerEngine<SceneGraph>().DestroyNow(component);
}

namespace Scene {

void Load(std::string_view path)
{
    PerEngine<SceneGraph>().AddChildrenAsRoots(PerEngine<AssetStore>().BuildScene(path));
}

std::vector<Ref<SceneObject>> Roots()
{
    // Copied out because the graph's span views a list that later changes can move.
    std::vector<Ref<SceneObject>> roots;
    for (Transform* root : PerEngine<SceneGraph>().Roots())
        roots.emplace_back(root->GetObject());
    return roots;
}

SceneObject* Find(std::string_view path)
{
    // For "A/B/C" a root named "A" looks up "B/C" below itself; without a slash the whole path
    // names the root. Roots may share a name, so a miss goes on to the next.
    const std::size_t slash = path.find('/');
    for (Transform* root : PerEngine<SceneGraph>().Roots()) {
        if (root->GetObject().Name() != path.substr(0, slash))
            continue;
        if (Transform* found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1)))
            return &found->GetObject();
    }
    return nullptr;
}

int ObjectCount()
{
    int count = 0;
    for (const Transform* root : PerEngine<SceneGraph>().Roots())
        count += root->HierarchyCount();
    return count;
}

}  // namespace Scene
}  // namespace engine
