/*
 * Tells characters which interactables they stand in, from trigger contacts. The listener on the
 * trigger's object forwards each contact, and the list of entered characters pairs every
 * registration with one unregistration. A table kept per engine maps a trigger's instance id to
 * its owner; it is filled on creation, cleared on destruction, and read by From. Disabling
 * unregisters everyone still listed before the trigger goes off.
 */
#include "game/interactable/interactable.h"

#include "engine/core/error.h"
#include "engine/core/per_engine.h"
#include "engine/data/type_builder.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "game/characters/game_character.h"

#include <algorithm>
#include <unordered_map>

namespace game {

using namespace engine;

namespace {

struct InteractablesByTrigger {
    std::unordered_map<int, Ref<Interactable>> ByInstanceId;  // of the trigger
};

std::unordered_map<int, Ref<Interactable>>& ColliderToInteractables()
{
    return PerEngine<InteractablesByTrigger>().ByInstanceId;
}

}  // namespace

void Interactable::RemoteTriggerListener::Describe(TypeBuilder<RemoteTriggerListener>& type)
{
    type.Field("Interactable", &RemoteTriggerListener::_interactable);
}

void Interactable::RemoteTriggerListener::OnTriggerEnter(Collider& other)
{
    // The listener is added before its owner is set, so it has to cope with having none.
    if (_interactable)
        _interactable->OnRemoteTriggerEnter(other);
}

void Interactable::RemoteTriggerListener::OnTriggerExit(Collider& other)
{
    if (_interactable)
        _interactable->OnRemoteTriggerExit(other);
}

void Interactable::Describe(TypeBuilder<Interactable>& type)
{
    type.Field("_trigger", &Interactable::_trigger).Required();
}

Interactable* Interactable::From(const Collider& collider)
{
    const auto& interactables = ColliderToInteractables();
    const auto entry = interactables.find(collider.InstanceId());
    return entry != interactables.end() ? entry->second.Get() : nullptr;
}

Vector3 Interactable::TargetPosition() const
{
    return GetTransform().Position() + Vectors::Up;
}

void Interactable::OnRemoteTriggerEnter(Collider& other)
{
    GameCharacter* character = other.GetComponent<GameCharacter>();
    if (!character || std::ranges::find(_enteredGameCharacters, Ref(character)) != _enteredGameCharacters.end())
        return;
    _enteredGameCharacters.emplace_back(character);
    character->RegisterInteractable(*this);
}

void Interactable::OnRemoteTriggerExit(Collider& other)
{
    GameCharacter* character = other.GetComponent<GameCharacter>();
    // An exit is ignored for a character that is not listed, such as one that OnDisable has
    // already dropped.
    if (!character || std::erase(_enteredGameCharacters, Ref(character)) == 0)
        return;
    character->UnregisterInteractable(*this);
}

void Interactable::OnCreate()
{
    SceneObject& triggerObject = _trigger->GetObject();
    // A copy of a live interactable brings its listener along, already pointed at the copy.
    for (const Ref<RemoteTriggerListener>& listener : triggerObject.GetComponents<RemoteTriggerListener>()) {
        if (listener->GetInteractable() == this)
            _remoteTriggerListener = listener;
    }
    if (!_remoteTriggerListener) {
        _remoteTriggerListener = triggerObject.AddComponent<RemoteTriggerListener>();
        _remoteTriggerListener->SetInteractable(this);
    }
    // Follows the component's own state, so that one created switched off has no live trigger.
    _trigger->SetEnabled(IsEnabled());
    // try_emplace leaves an existing entry untouched and reports false, so a second claim on a
    // trigger fails without displacing the first owner.
    if (!ColliderToInteractables().try_emplace(_trigger->InstanceId(), *this).second)
        Fail("{}: the trigger {} already belongs to another Interactable", GetObject().Path(), triggerObject.Path());
}

void Interactable::OnEnable()
{
    _trigger->SetEnabled(true);
}

void Interactable::OnDisable()
{
    // The list is emptied before the calls, so that an exit reported meanwhile finds nothing to
    // erase and no character is unregistered twice.
    const std::vector<Ref<GameCharacter>> characters = std::exchange(_enteredGameCharacters, {});
    for (const Ref<GameCharacter>& character : characters) {
        if (character)
            character->UnregisterInteractable(*this);
    }
    if (_trigger)
        _trigger->SetEnabled(false);
}

void Interactable::OnDestroy()
{
    // The trigger's object may be another one that outlives this component, so the listener is
    // removed explicitly.
    if (_remoteTriggerListener)
        Destroy(*_remoteTriggerListener);
    auto& interactables = ColliderToInteractables();
    // The id is asked of the reference, not of the collider, which may already be gone by now.
    const auto entry = interactables.find(_trigger.InstanceId());
    // An interactable that failed in OnCreate over a trigger already taken must not erase the
    // entry of the real owner.
    if (entry != interactables.end() && entry->second == this)
        interactables.erase(entry);
}

Interactable* Interactable::RemoteTriggerListener::GetInteractable() const
{
    return _interactable.Get();
}

void Interactable::RemoteTriggerListener::SetInteractable(Interactable* interactable)
{
    _interactable = interactable;
}

Collider& Interactable::Trigger() const
{
    return *_trigger;
}

}  // namespace game
