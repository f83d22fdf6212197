/*
 * Makes a health bar follow its actor through the world and revives it when the actor lives again.
 * Binding places the bar at once and moves it under the world-space parent; after that OnLateFrame
 * follows the actor every frame.
 */
#include "battle/ui/ui_health_bar_dynamic.h"

#include "battle/battle_actor.h"
#include "battle/battle_host.h"
#include "battle/fx/battle_actor_fx.h"
#include "engine/data/type_builder.h"
#include "library/navigation/navigator.h"

namespace battle {

using namespace engine;

void UIHealthBarDynamic::Describe(TypeBuilder<UIHealthBarDynamic>& type)
{
    type.Base<UIHealthBar>();
}

void UIHealthBarDynamic::SetBattleActor(BattleActor* battleActor)
{
    if (IsBoundTo(battleActor))
        return;
    UIHealthBar::SetBattleActor(battleActor);
    Follow();

    Transform* parent = BattleHost::Exists() ? BattleHost::Current()->WorldSpaceUIParent() : nullptr;
    // Unbinding during destruction also comes through here, and a doomed object must not be moved
    // to another parent.
    if (parent && parent != GetTransform().Parent() && !GetObject().IsDoomed())
        GetTransform().SetParent(parent);
}

void UIHealthBarDynamic::BattleActorStateChanged(BattleActor& sender)
{
    UIHealthBar::BattleActorStateChanged(sender);
    // Unspawning switched the object off, so an inactive bar with a living actor marks a return.
    // Restart then drops what was left from the earlier life.
    if (!sender.IsAlive() || GetObject().IsActiveSelf() || !IsBoundTo(&sender))
        return;
    GetObject().SetActive(true);
    Restart();
}

void UIHealthBarDynamic::OnLateFrame()
{
    UIHealthBar::OnLateFrame();
    Follow();
}

void UIHealthBarDynamic::Follow()
{
    constexpr float Clearance = 0.1f;

    const BattleActor* actor = GetBattleActor();
    if (!actor)
        return;
    const BattleActorFX* fx = actor->GetBattleActorFX();
    const float height = (fx ? fx->UIHeight() : 0.0f) + Clearance;
    GetTransform().SetLocalPosition(actor->GetNavigator().PositionCenter() + Vectors::Up * height);
}

}  // namespace battle
