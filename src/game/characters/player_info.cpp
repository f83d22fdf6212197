#include "game/characters/player_info.h"

#include "engine/data/type_builder.h"
#include "engine/physics/character_controller.h"
#include "game/characters/game_character.h"
#include "game/input/player_input.h"

namespace game {

using namespace engine;

void PlayerInfo::Describe(TypeBuilder<PlayerInfo>& type)
{
    type.Requires<CharacterController>();
    type.Requires<GameCharacter>();
}

void PlayerInfo::OnCreate()
{
    _gameCharacter = RequireComponent<GameCharacter>();
    PlayerInput* input = GetComponent<PlayerInput>();
    // A new input wakes inside the call, and binds itself to the joystick panel.
    _playerInput = input ? input : &GetObject().AddComponent<PlayerInput>();
}

GameCharacter& PlayerInfo::GetGameCharacter() const
{
    return *_gameCharacter;
}

PlayerInput* PlayerInfo::GetPlayerInput() const
{
    return _playerInput.Get();
}

}  // namespace game
