/*
 * Decides who is an enemy, an ally or a possible target from the side each actor is on.
 */
#include "battle/battle_actor.h"

namespace battle {

bool BattleActor::IsEnemyOf(const BattleActor& otherCharacter) const
{
    const BattleActorTeam team = Stats().Team;
    const bool isOnPlayersSide = team == BattleActorTeam::Player || team == BattleActorTeam::Ally;
    // One comparison serves both sides: for two hostile actors it is false == true, so they are
    // not enemies.
    return isOnPlayersSide == otherCharacter.IsHostileToPlayer();
}

bool BattleActor::IsAllyOf(const BattleActor& otherCharacter, bool includeSelf) const
{
    return (includeSelf || &otherCharacter != this) && !IsEnemyOf(otherCharacter);
}

bool BattleActor::IsPlayer(const BattleActor* character)
{
    return character && !character->IsDestroyed() && character->Stats().Team == BattleActorTeam::Player;
}

bool BattleActor::CanTarget(const BattleActor& character, bool ignoreControlled) const
{
    if (!IsAlive() || !character.IsAlive())
        return false;
    if (_controlAllowed == Allowance::None && !ignoreControlled && Stats().IsControlled())
        return false;
    // Actors of the Player team can target the undetected; those of Ally and Enemy need detection
    // first.
    return IsEnemyOf(character) && (character.Detection().IsDetectedByEnemies() || IsPlayer(this));
}

}  // namespace battle
