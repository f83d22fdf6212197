#pragma once

#include "battle/battle_actor.h"

namespace game {

/// Hides its object, which lies below an actor, while that actor is in water.
class RunSmokeFX final : public engine::Component {
protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void GameCharacterStatsChanged(battle::BattleActor& sender);

    engine::Ref<battle::BattleActor> _gameCharacter;
};

}  // namespace game
