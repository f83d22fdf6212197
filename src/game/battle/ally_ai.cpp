/*
 * Holds back the shared timer until initialized; each thought then attacks or walks home.
 */
#include "game/battle/ally_ai.h"

#include "game/battle/nearest_enemy.h"

namespace game {

void AllyAI::OnFrame()
{
    if (_isInitialized)
        RunTimer();
}

void AllyAI::UpdateAI()
{
    AttackOrWalk(NearestEnemy(Actor(), SightRange), _initialPosition);
}

}  // namespace game
