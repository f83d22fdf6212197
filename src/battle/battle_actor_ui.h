#pragma once

#include "battle/battle_actor_team.h"
#include "engine/scene/component.h"

namespace battle {

class BattleActor;
class UIHealthBarDynamic;

/// Gives the actor on the same object a floating health bar in the look of its team. The bar is made once, before the
/// first frame, and is destroyed with this component.
class BattleActorUI final : public engine::Component {
public:
    engine::Ref<BattleActor> GetBattleActor() const { return _battleActor; }
    engine::Ref<UIHealthBarDynamic> GetUIHealthBar() const { return _uiHealthBar; }
    /// The team whose bar it holds.
    BattleActorTeam UIHealthBarType() const { return _uiHealthBarType; }

    static void Describe(engine::TypeBuilder<BattleActorUI>& type);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    engine::Ref<BattleActor> _battleActor;
    engine::Ref<UIHealthBarDynamic> _uiHealthBar;
    BattleActorTeam _uiHealthBarType = BattleActorTeam::Player;
};

}  // namespace battle
