#pragma once

#include "game/battle/cube_ability.h"

namespace battle {
class ProjectileGroup;
}

namespace game {

/// Fires a volley at the cube's target. Each upgrade level makes it half as strong again, and each map takes that back.
class ProjectileCubeAbility final : public CubeAbility {
public:
    float GetDPS(float attackPower) const override;
    float GetDefaultDPS(int rank) const override;
    bool NeedsTarget() const override { return true; }
    /// Writes the attack power into the cube's stat sheet, which all of its abilities share.
    void Initialize(CubeUnit& cube) override;

    static void Describe(engine::TypeBuilder<ProjectileCubeAbility>& type);

protected:
    bool TakeEffect(battle::BattleActor& source, battle::BattleActor* target) override;

private:
    std::shared_ptr<battle::ProjectileGroup> _projectileGroup;
    bool _hasPreloaded = false;
};

}  // namespace game
