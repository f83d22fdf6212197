#pragma once

#include "engine/scene/component.h"

namespace battle {
class Battle;
class BattleActor;
class UIHealthBar;
}  // namespace battle

namespace game {

/// What the player defends: the fall of this object's actor loses the level.
class Wall final : public engine::Component {
public:
    battle::BattleActor& GetBattleActor() const;

    static void Describe(engine::TypeBuilder<Wall>& type);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void BattleActorStateChanged(battle::BattleActor& sender);
    void BattleIsPausedChanged(battle::Battle& sender);

    engine::Ref<battle::UIHealthBar> _healthBar;  // hidden while the battle is paused
    engine::Ref<battle::BattleActor> _battleActor;
};

}  // namespace game
