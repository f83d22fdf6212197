/*
 * Implements the scene object mostly by forwarding to the engine's SceneGraph, which changes the
 * state and runs the hooks that follow. What stays here is the ownership of components, the
 * building of paths and the rule for searches up the parents.
 */
#include "engine/scene/scene_object.h"

#include "engine/core/per_engine.h"
#include "engine/scene/scene_graph.h"

namespace engine {

SceneObject::SceneObject(std::string name) : _transform(*this), _name(std::move(name)) {}

SceneObject::~SceneObject()
{
    for (Component* component : _components)
        delete component;
}

SceneObject& SceneObject::Create(std::string name, Transform* parent)
{
    return PerEngine<SceneGraph>().Create(std::move(name), parent);
}

std::string SceneObject::Path() const
{
    // Recurses up to the root, so the cost grows with depth.
    return _transform.Parent() ? _transform.Parent()->GetObject().Path() + '/' + _name : _name;
}

void SceneObject::SetLayer(int layer)
{
    PerEngine<SceneGraph>().SetLayer(*this, layer);
}
void SceneObject::SetActive(bool active)
{
    PerEngine<SceneGraph>().SetActive(*this, active);
}
Component& SceneObject::AddComponent(const TypeInfo& type)
{
    return PerEngine<SceneGraph>().AddComponent(*this, type);
}

bool SceneObject::IsSearchedAsParent(Search search) const
{
    // A stored object is never active in the hierarchy, so its own flag decides instead; otherwise
    // an active-only search would skip every stored parent.
    return search == Search::IncludeInactive || (_isStored ? _isActiveSelf : _isActiveInHierarchy);
}

void SceneObject::Notify(void (*hook)(Component&, void*), void* context)
{
    PerEngine<SceneGraph>().Notify(*this, hook, context);
}

bool SceneObject::HearsNotice(bool TypeInfo::*overrides) const
{
    return SceneGraph::HearsNotice(*this, overrides);
}

void SceneObject::FailOnMissing(const std::type_info& type) const
{
    Fail("{} has no {}", Path(), ShortTypeName(type));
}

void Component::SetEnabled(bool enabled)
{
    PerEngine<SceneGraph>().SetEnabled(*this, enabled);
}

}  // namespace engine
