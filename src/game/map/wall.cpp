/*
 * Turns the death of the wall's actor into a lost level, and keeps the health bar in step with the
 * battle's pause. OnCreate subscribes to both events and OnDestroy unsubscribes; the bar gets its
 * actor later, in OnFirstFrame. A death outside a pause starts a routine that blocks swipes, waits
 * and then ends the level.
 */
#include "game/map/wall.h"

#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/ui/ui_health_bar.h"
#include "engine/data/type_builder.h"
#include "game/game.h"
#include "game/input/swipe_input.h"
#include "game/level/game_level.h"
#include "game/ui/game_ui.h"

namespace game {

using namespace engine;
using namespace battle;

namespace {

constexpr float DefeatDelay = 2.0f;  // seconds

Routine LoseLevel()
{
    GameUI::Instance().GetSwipeInput().SetEnabled(false);
    co_await Wait(DefeatDelay);
    // Looked up after the wait, since the level may have gone during those 2 seconds.
    if (GameLevel* level = Game::Instance().CurrentGameLevel())
        level->End(false);
}

}  // namespace

void Wall::Describe(TypeBuilder<Wall>& type)
{
    type.Expects<BattleActor>();
    type.Field("_healthBar", &Wall::_healthBar);
}

BattleActor& Wall::GetBattleActor() const
{
    return *_battleActor;
}

void Wall::OnCreate()
{
    _battleActor = RequireComponent<BattleActor>();
    _battleActor->StateChanged.Add(*this, &Wall::BattleActorStateChanged);
    Battle::Instance().IsPausedChanged.Add(*this, &Wall::BattleIsPausedChanged);
}

void Wall::OnFirstFrame()
{
    if (_healthBar)
        _healthBar->SetBattleActor(_battleActor.Get());
}

void Wall::OnDestroy()
{
    // During teardown the actor or the battle may go before the wall does, so each is tested
    // first.
    if (_battleActor)
        _battleActor->StateChanged.Remove(*this, &Wall::BattleActorStateChanged);
    if (Battle::HasInstance())
        Battle::Instance().IsPausedChanged.Remove(*this, &Wall::BattleIsPausedChanged);
}

void Wall::BattleActorStateChanged(BattleActor& sender)
{
    // Not bound to the wall, whose object goes inactive as it falls.
    if (sender.State() == BattleActorState::Dying && !Battle::Instance().IsPaused())
        Routines::Start(LoseLevel());
}

void Wall::BattleIsPausedChanged(Battle& sender)
{
    if (_healthBar)
        _healthBar->GetObject().SetActive(!sender.IsPaused());
}

}  // namespace game
