#include "game/interactable/target_interactable.h"

#include "engine/data/type_builder.h"
#include "game/characters/game_character.h"
#include "game/characters/player_info.h"
#include "game/input/player_input.h"

namespace game {

using namespace engine;

void TargetInteractable::Describe(TypeBuilder<TargetInteractable>& type)
{
    type.Base<Interactable>();
}

void TargetInteractable::OnBeginInteract(GameCharacter& character)
{
    if (const PlayerInfo* player = character.GetComponent<PlayerInfo>())
        _beginInteractRoutine = StartRoutine(WatchPlayer(player->GetPlayerInput()));
}

void TargetInteractable::OnEndInteract(GameCharacter& character)
{
    if (!character.GetComponent<PlayerInfo>())
        return;
    _beginInteractRoutine.Stop();
    if (_isPlayerInteracting)
        OnEndPlayerInteract();
}

Routine TargetInteractable::WatchPlayer(Ref<PlayerInput> input)
{
    _isPlayerInteracting = false;
    co_await NextStep();
    if (input && !input->IsMoving())
        OnBeginPlayerInteract();

    // A disabled target is no longer current, and its end has been called or is about to be. A player whose input
    // has been taken away can no longer be watched: an interaction under way waits for that end.
    while (IsEnabled() && input) {
        if (!_isPlayerInteracting && input->IsMoveRelease())
            OnBeginPlayerInteract();
        else if (_isPlayerInteracting && input->IsMoving())
            OnEndPlayerInteract();
        co_await NextStep();
    }
}

}  // namespace game
