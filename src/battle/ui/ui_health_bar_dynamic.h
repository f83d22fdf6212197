#pragma once

#include "battle/ui/ui_health_bar.h"

namespace battle {

/// The health bar that floats above a character, and comes back with it from the pool. BattleActorUI makes and
/// destroys it.
///
/// It hangs under the HUD's world-space parent, which has to be at the origin, unturned and unscaled.
class UIHealthBarDynamic final : public UIHealthBar {
public:
    void SetBattleActor(BattleActor* battleActor) override;

    static void Describe(engine::TypeBuilder<UIHealthBarDynamic>& type);

protected:
    void BattleActorStateChanged(BattleActor& sender) override;

    void OnLateFrame() override;

private:
    void Follow();
};

}  // namespace battle
