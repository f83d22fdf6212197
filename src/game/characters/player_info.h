#pragma once

#include "engine/scene/component.h"

namespace game {

class GameCharacter;
class PlayerInput;

/// Marks a character as the player's own, and makes sure that its movement input is there too.
class PlayerInfo final : public engine::Component {
public:
    GameCharacter& GetGameCharacter() const;
    /// Null once the input has been taken away, as a summoning does to the copy of a player's character.
    PlayerInput* GetPlayerInput() const;

    static void Describe(engine::TypeBuilder<PlayerInfo>& type);

protected:
    void OnCreate() override;

private:
    engine::Ref<PlayerInput> _playerInput;
    engine::Ref<GameCharacter> _gameCharacter;
};

}  // namespace game
