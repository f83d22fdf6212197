#pragma once

#include "engine/core/per_engine.h"
#include "engine/scene/scene.h"

#include <string_view>

namespace library {

struct SingletonOptions {
    /// Of the scene object and the stored original; empty for the type's own name.
    std::string_view Name;
    /// When the scene holds no instance, the original "Prefabs/[NAME].json" is used instead of a new empty object.
    bool IsPrefab = false;
    /// That original is used itself, without a copy.
    bool DontInstantiate = false;
};

namespace detail {
/// "[NAME]".
std::string SingletonObjectName(const SingletonOptions& options, const std::type_info& type);
engine::SceneObject& LoadSingletonOriginal(const std::string& objectName);
}  // namespace detail

/// The base of a manager that exists once: `class Battle final : public Singleton<Battle>`.
///
/// The first instance to wake registers itself and gets OnAwake; a later one destroys its whole object at once. A type
/// sets its options by declaring `static constexpr SingletonOptions Options` again.
template <class T>
class Singleton : public engine::Component {
public:
    static constexpr SingletonOptions Options{};

    /// On first use finds the instance in the scene, loads its original, or creates it.
    static T& Instance() { return HasInstance() ? *Registered() : Resolve(); }
    /// Never creates anything, so it is safe to ask while objects are being destroyed.
    static bool HasInstance() { return Registered().IsSet(); }

protected:
    /// Once, right after this instance has registered.
    virtual void OnAwake() {}

    bool IsNotTheSingletonInstance() const { return Registered() && Registered() != this; }

    void OnCreate() final
    {
        if (IsNotTheSingletonInstance()) {
            engine::DestroyNow(GetObject());
        } else if (!Registered()) {
            Registered() = static_cast<T&>(*this);
            OnAwake();
        }
    }

    /// An override calls this too.
    void OnDestroy() override
    {
        if (Registered() == this)
            Registered().Reset();
    }

private:
    struct Registration {
        engine::Ref<T> Instance;
    };

    static engine::Ref<T>& Registered() { return engine::PerEngine<Registration>().Instance; }

    static T& Resolve()
    {
        T* instance = engine::Scene::FindComponent<T>();
        if (!instance)
            instance = &Make();
        // Wakes one that the engine has not reached yet, or never will; for the others it changes nothing.
        static_cast<Singleton&>(*instance).OnCreate();
        return *instance;
    }

    static T& Make()
    {
        const std::string name = detail::SingletonObjectName(T::Options, typeid(T));
        if constexpr (T::Options.IsPrefab) {
            T& original = detail::LoadSingletonOriginal(name).template RequireComponent<T>();
            return T::Options.DontInstantiate ? original : engine::Instantiate(original);
        } else {
            return engine::SceneObject::Create(name).template AddComponent<T>();
        }
    }
};

}  // namespace library
