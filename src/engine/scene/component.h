#pragma once

#include "engine/core/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Collider;
struct ControllerHit;

/// A behaviour or a facility on a scene object, which owns it. Made by AddComponent, by loading, or by copying.
///
/// A type with designer-set fields declares `static void Describe(TypeBuilder<Type>& type)`; see type_builder.h.
/// Constructors and destructors do not touch the scene: that is what the hooks are for.
class Component : public Object {
public:
    /// Hooks run by ascending order. A type takes another by declaring this constant again.
    static constexpr int ExecutionOrder = 0;
    /// The order of the engine's own components, which are ready before any script wakes.
    static constexpr int EngineOrder = -20000;

    SceneObject& GetObject() const { return *_object; }
    Transform& GetTransform() const { return _object->GetTransform(); }
    const std::string& Name() const { return _object->Name(); }
    const TypeInfo& GetType() const { return *_type; }

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _isEnabled && _object->IsActiveInHierarchy(); }
    /// Its OnCreate has begun.
    bool IsCreated() const { return _isCreated; }

    template <class T>
    T* GetComponent() const
    {
        return _object->GetComponent<T>();
    }
    template <class T>
    T& RequireComponent() const
    {
        return _object->RequireComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(Search search = Search::ActiveOnly) const
    {
        return _object->GetComponentInChildren<T>(search);
    }
    template <class T>
    T* GetComponentInParent(Search search = Search::ActiveOnly) const
    {
        return _object->GetComponentInParent<T>(search);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const
    {
        return _object->GetComponents<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const
    {
        return _object->GetComponentsInChildren<T>(search);
    }

    /// Starts a routine that ends when the object is deactivated or this component is destroyed, and so may use `this`.
    RoutineHandle StartRoutine(Routine routine, Segment segment = Segment::Frame) const
    {
        return Routines::Start(std::move(routine), *this, segment);
    }

    // The hooks. Override them as protected; they are public here so that TypeOf can tell which ones a type overrides.

    /// Once, at the object's first activation, also on a disabled component.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first frame, late or contact hook, and never inside the activating call.
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    /// Only if OnCreate has run.
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnControllerHit(const ControllerHit& /*hit*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnParticlesStopped() {}
    /// These two go to every created component on an active object.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}

    // For engine facilities, on enabled components of active objects. They may only take notes.
    virtual void OnLayerChanged() {}
    /// The object or one of its ancestors has a new parent.
    virtual void OnParentChanged() {}
    /// A child has come, gone, moved among its siblings, or been switched on or off.
    virtual void OnChildrenChanged() {}

protected:
    Component() = default;

private:
    friend class SceneGraph;
    friend class HookList;

    SceneObject* _object = nullptr;
    const TypeInfo* _type = nullptr;
    std::uint32_t _hookPositions[FrameHookCount] = {};
    bool _isEnabled = true;
    bool _isCreated = false;
    bool _isCreating = false;
    bool _isRunning = false;  // between OnEnable and OnDisable
    bool _awaitsFirstFrame = false;
    bool _isDoomed = false;
    bool _isTearingDown = false;
    bool _hasEnded = false;  // its OnDestroy has begun
};

}  // namespace engine
