#pragma once

#include "engine/routines/routine.h"
#include "game/interactable/interactable.h"

namespace game {

class PlayerInput;

/// A place where the player interacts by standing still.
///
/// While it is the player character's current interactable, it watches the stick: the interaction begins a frame after
/// it became current if the player stands still then, or else when the stick is let go, and it ends as soon as the
/// player steers again, or the target stops being current. Characters that are not the player's change nothing. A
/// subclass says what the interaction does.
class TargetInteractable : public Interactable {
public:
    /// Preferred to interactables of the default priority.
    int Priority() const override { return 1; }

    void OnBeginInteract(GameCharacter& character) override;
    void OnEndInteract(GameCharacter& character) override;

    bool IsPlayerInteracting() const { return _isPlayerInteracting; }

    static void Describe(engine::TypeBuilder<TargetInteractable>& type);

protected:
    // An override adds what the interaction does, and calls these so that IsPlayerInteracting stays right.
    virtual void OnBeginPlayerInteract() { _isPlayerInteracting = true; }
    virtual void OnEndPlayerInteract() { _isPlayerInteracting = false; }

private:
    engine::Routine WatchPlayer(engine::Ref<PlayerInput> input);

    engine::RoutineHandle _beginInteractRoutine;
    bool _isPlayerInteracting = false;
};

}  // namespace game
