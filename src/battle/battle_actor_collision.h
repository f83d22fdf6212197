#pragma once

namespace battle {

/// What an actor walks through. All bits start set: clearing bit 0 passes characters, 1 pits, and 2 low obstacles.
enum class BattleActorCollision {
    Default = -1,
    PassCharacter = -2,
    PassPitObstacle = -3,
    PassCharacterPitObstacle = -4,
    PassLowObstacle = -5,
    PassAll = -8,
};

}  // namespace battle
