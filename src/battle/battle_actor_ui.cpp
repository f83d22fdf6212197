/*
 * Makes the actor's health bar on the first frame from the prefab of its team, and destroys it
 * along with the component.
 */
#include "battle/battle_actor_ui.h"

#include "battle/battle_actor.h"
#include "battle/battle_resources.h"
#include "battle/ui/ui_health_bar_dynamic.h"
#include "engine/data/type_builder.h"
#include "engine/scene/scene.h"

namespace battle {

using namespace engine;

namespace {

Ref<UIHealthBarDynamic> BarOriginalOf(BattleActorTeam team)
{
    const BattleResources& resources = BattleResources::Instance();
    if (team == BattleActorTeam::Player)
        return resources.HealthBarPlayerPrefab();
    return team == BattleActorTeam::Ally ? resources.HealthBarAllyPrefab() : resources.HealthBarEnemyPrefab();
}

}  // namespace

void BattleActorUI::Describe(TypeBuilder<BattleActorUI>& type)
{
    type.Requires<BattleActor>();
}

void BattleActorUI::OnCreate()
{
    _battleActor = RequireComponent<BattleActor>();
}

void BattleActorUI::OnFirstFrame()
{
    // The team is read once, so a later change of team leaves the bar as it is.
    const BattleActorTeam team = _battleActor->Stats().Team;
    _uiHealthBar = Instantiate(*BarOriginalOf(team));
    _uiHealthBar->SetBattleActor(_battleActor.Get());
    _uiHealthBarType = team;
}

void BattleActorUI::OnDestroy()
{
    // No bar exists if the component goes before its first frame. The bar's whole object is
    // destroyed, not just its component.
    if (_uiHealthBar)
        Destroy(_uiHealthBar->GetObject());
}

}  // namespace battle
