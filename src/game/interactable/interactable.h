#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

class GameCharacter;

/// The base of whatever a player character can interact with once it walks into the object's trigger.
///
/// It registers itself with every character that enters the trigger, and leaves it when the character goes out or
/// this component is switched off; the character then chooses among its interactables by Priority, MaxAngle and
/// distance, and begins and ends the interactions. The trigger may lie on a child: a listener added to its object
/// passes the contacts on. The trigger is live exactly while this component is enabled.
class Interactable : public engine::Component {
public:
    /// Put on the trigger's object, and passes its contacts to the owning interactable.
    class RemoteTriggerListener final : public engine::Component {
    public:
        Interactable* GetInteractable() const;
        void SetInteractable(Interactable* interactable);

        static void Describe(engine::TypeBuilder<RemoteTriggerListener>& type);

    protected:
        void OnTriggerEnter(engine::Collider& other) override;
        void OnTriggerExit(engine::Collider& other) override;

    private:
        engine::Ref<Interactable> _interactable;
    };

    /// The live interactable whose trigger this is; null for any other collider.
    static Interactable* From(const engine::Collider& collider);

    /// A character prefers higher values.
    virtual int Priority() const { return 0; }
    /// Where a marker shows this interactable: one unit above it.
    virtual engine::Vector3 TargetPosition() const;
    /// The full opening, in degrees, of the cone round a character's facing within which it may choose this one. 360
    /// sets no limit.
    virtual float MaxAngle() const { return 360.0f; }

    /// Called only by the character whose current interactable this becomes, or stops being.
    virtual void OnBeginInteract(GameCharacter& character) = 0;
    virtual void OnEndInteract(GameCharacter& character) = 0;

    /// For the listener. Only a GameCharacter on the collider's own object counts, once however many colliders it has.
    void OnRemoteTriggerEnter(engine::Collider& other);
    void OnRemoteTriggerExit(engine::Collider& other);

    engine::Collider& Trigger() const;

    static void Describe(engine::TypeBuilder<Interactable>& type);

protected:
    Interactable() = default;

    // An override calls these first.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Collider> _trigger;
    std::vector<engine::Ref<GameCharacter>> _enteredGameCharacters;  // each at most once, in order of entry
    engine::Ref<RemoteTriggerListener> _remoteTriggerListener;
};

}  // namespace game
