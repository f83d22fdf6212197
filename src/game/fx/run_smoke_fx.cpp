/*
 * Shows or hides an object according to its actor's effect tags, which are checked at each
 * StatsChanged event.
 */
#include "game/fx/run_smoke_fx.h"

#include "battle/battle_actor_effects.h"
#include "battle/battle_resources.h"
#include "battle/effects/effect_tag.h"

namespace game {

using namespace engine;

void RunSmokeFX::OnCreate()
{
    _gameCharacter = GetComponentInParent<battle::BattleActor>();
    // The subscription lasts until OnDestroy, so the handler can show the object again after
    // hiding it.
    _gameCharacter->StatsChanged.Add(*this, &RunSmokeFX::GameCharacterStatsChanged);
}

void RunSmokeFX::OnDestroy()
{
    if (_gameCharacter)
        _gameCharacter->StatsChanged.Remove(*this, &RunSmokeFX::GameCharacterStatsChanged);
    _gameCharacter = nullptr;
}

void RunSmokeFX::GameCharacterStatsChanged(battle::BattleActor& sender)
{
    const std::uint32_t water = battle::BattleResources::Instance().WaterEffectTag()->ID();
    // With a water tag of 4, a mask of 6 hides the object and a mask of 3 shows it.
    GetObject().SetActive((sender.Effects().GetTagMask() & water) != water);
}

}  // namespace game
