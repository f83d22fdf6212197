#pragma once

#include "engine/core/ref.h"
#include "engine/data/type_info.h"
#include "engine/scene/transform.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

/// Whether a search of children or parents looks at inactive objects. The object that it starts from always counts.
enum class Search { ActiveOnly, IncludeInactive };

/// A named node of the scene, with a transform and ordered components.
///
/// The scene owns it, or the asset store if it is a stored original. Create and Instantiate make one; Destroy ends it.
class SceneObject final : public Object {
public:
    /// An empty, active object at its parent's origin.
    static SceneObject& Create(std::string name, Transform* parent = nullptr);

    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The names from the root down, "Map/Wall/Debris".
    std::string Path() const;
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    bool IsStatic() const { return _isStatic; }
    void SetStatic(bool isStatic) { _isStatic = isStatic; }

    Transform& GetTransform() const { return _transform; }

    bool IsActiveSelf() const { return _isActiveSelf; }
    /// Never true of a stored original.
    bool IsActiveInHierarchy() const { return _isActiveInHierarchy; }
    void SetActive(bool active);
    /// Changes at every deactivation, so that what was bound to one active period can tell it from the next.
    std::uint32_t ActivePeriod() const { return _activePeriod; }
    /// A part of an original in the asset store, which gets no hooks.
    bool IsStored() const { return _isStored; }
    /// Its destruction, or an ancestor's, has been asked for.
    bool IsDoomed() const { return _isDoomed; }

    /// Adds what the type requires first. On an active object the component wakes inside the call.
    template <class T>
    T& AddComponent()
    {
        return static_cast<T&>(AddComponent(TypeOf<T>()));
    }

    Component& AddComponent(const TypeInfo& type);
    /// Valid until a component is added or destroyed.
    std::span<Component* const> Components() const { return _components; }

    // Searches go by base type or interface: the object itself first, then depth first or up the parents.

    template <class T>
    T* GetComponent() const
    {
        for (Component* component : _components) {
            if (T* match = dynamic_cast<T*>(component))
                return match;
        }
        return nullptr;
    }

    /// Throws when there is none.
    template <class T>
    T& RequireComponent() const
    {
        T* component = GetComponent<T>();
        if (!component)
            FailOnMissing(typeid(T));
        return *component;
    }

    template <class T>
    T* GetComponentInChildren(Search search = Search::ActiveOnly) const
    {
        T* match = GetComponent<T>();
        for (int i = 0; !match && i < _transform.ChildCount(); ++i) {
            const SceneObject& child = _transform.Child(i).GetObject();
            if (child.IsSearched(search))
                match = child.GetComponentInChildren<T>(search);
        }
        return match;
    }

    template <class T>
    T* GetComponentInParent(Search search = Search::ActiveOnly) const
    {
        T* match = GetComponent<T>();
        for (Transform* above = _transform.Parent(); !match && above; above = above->Parent()) {
            if (above->GetObject().IsSearchedAsParent(search))
                match = above->GetObject().template GetComponent<T>();
        }
        return match;
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const
    {
        std::vector<Ref<T>> matches;
        AppendComponents(matches);
        return matches;
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const
    {
        std::vector<Ref<T>> matches;
        AppendComponentsInChildren(matches, search);
        return matches;
    }

    /// Adds to a list that the caller keeps, and so need not allocate.
    template <class T>
    void AppendComponents(std::vector<Ref<T>>& matches) const
    {
        for (Component* component : _components) {
            if (T* match = dynamic_cast<T*>(component))
                matches.emplace_back(match);
        }
    }

    template <class T>
    void AppendComponentsInChildren(std::vector<Ref<T>>& matches, Search search = Search::ActiveOnly) const
    {
        AppendComponents(matches);
        for (Transform* child : _transform.Children()) {
            if (child->GetObject().IsSearched(search))
                child->GetObject().AppendComponentsInChildren(matches, search);
        }
    }

    /// For the frame loop's notices (contacts, visibility): calls `hook(component)` on every created component,
    /// disabled ones too. A pending first-frame hook runs first, and errors are logged.
    template <class Hook>
    void Notify(Hook hook)
    {
        Notify([](Component& component, void* context) { (*static_cast<Hook*>(context))(component); }, &hook);
    }
    /// Says whether a notice of the hook that the flag marks would run anything here: a component overrides it, or
    /// awaits a first-frame hook that the notice would run first. A crowd's collisions skip a notice that would not.
    bool HearsNotice(bool TypeInfo::*overrides) const;

private:
    friend class SceneGraph;

    enum class Teardown : std::uint8_t { None, Disabling, Destroying };

    explicit SceneObject(std::string name);

    bool IsSearched(Search search) const { return _isActiveSelf || search == Search::IncludeInactive; }
    bool IsSearchedAsParent(Search search) const;
    void Notify(void (*hook)(Component&, void*), void* context);
    [[noreturn]] void FailOnMissing(const std::type_info& type) const;

    mutable Transform _transform;
    std::vector<Component*> _components;  // owned
    std::string _name;
    std::string _tag;
    std::uint32_t _activePeriod = 0;
    std::uint32_t _rootIndex = 0;
    std::uint8_t _layer = 0;
    bool _isActiveSelf = true;
    bool _isActiveInHierarchy = false;
    bool _isStatic = false;
    bool _isStored = false;
    bool _isDestructionAsked = false;
    bool _isDoomed = false;  // asked of this object or of an ancestor
    Teardown _teardown = Teardown::None;
};

}  // namespace engine
