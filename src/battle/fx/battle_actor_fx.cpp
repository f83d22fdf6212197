/*
 * Ties a visual component to the actor on or above its object and derives the heights and world
 * positions of its anchors from that actor's navigator, altitude and body height.
 */
#include "battle/fx/battle_actor_fx.h"

#include "battle/battle_actor.h"
#include "engine/data/type_builder.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

void BattleActorFX::Describe(TypeBuilder<BattleActorFX>& type)
{
    type.Field("_height", &BattleActorFX::_height);
    type.Field("_fxRadius", &BattleActorFX::_fxRadius);
}

void BattleActorFX::OnCreate()
{
    _battleActor = GetComponentInParent<BattleActor>(Search::IncludeInactive);
    if (!_battleActor)
        Fail("The FX of '{}' needs a BattleActor on its object or above it", GetObject().Path());
}

void BattleActorFX::OnEnable()
{
    // Repeated at each enabling, so the actor knows the FX that was enabled last.
    GetBattleActor().SetBattleActorFX(*this);
}

BattleActor& BattleActorFX::GetBattleActor() const
{
    return *_battleActor;
}

BattleActor* BattleActorFX::FindBattleActor() const
{
    return _battleActor.Get();
}

Vector3 BattleActorFX::Center() const
{
    // The qualified call skips overrides of GetPosition; a subclass that changes its anchors must
    // override Center as well.
    return BattleActorFX::GetPosition(FXPosition::Center);
}

Vector3 BattleActorFX::GetPosition(FXPosition position) const
{
    return GetBattleActor().GetNavigator().PositionCenter() + Vectors::Up * BattleActorFX::GetHeight(position);
}

float BattleActorFX::GetHeight(FXPosition position) const
{
    // With a height of 2 and an altitude of 1, the centre is at 2, the bottom at 1, the ground at
    // 0 and anything else at 3.
    switch (position) {
    case FXPosition::Center: return CenterHeight();
    case FXPosition::Bottom: return ActualAltitude();
    case FXPosition::Ground: return 0.0f;
    default: return ActualAltitude() + _height;
    }
}

void BattleActorFX::UnspawnCharacter()
{
    GetBattleActor().Unspawn();
    ResetFX();
}

}  // namespace battle
