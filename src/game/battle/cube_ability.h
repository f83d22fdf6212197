#pragma once

#include "game/upgrade.h"
#include "library/pooling/pool_item.h"

namespace battle {
class BattleActor;
}

namespace game {

class CubeUnit;

/// Something that a cube does on a cooldown. A rank's abilities are the components of one pooled original; the first
/// gives the cube its icon and the rank its DefaultDPS.
///
/// The pool resets nothing, so a reused ability may start on cooldown.
class CubeAbility : public library::PoolItem {
public:
    /// The upgrade whose level strengthens it.
    UpgradeType Type = UpgradeType::Arrow;

    float Cooldown() const { return _cooldown; }
    float CooldownTimeLeft() const;
    bool IsReady() const { return !(CooldownTimeLeft() > 0.0f); }
    engine::Sprite* Icon() const;

    /// An estimate for the cube that carries it.
    float DPS() const { return _dps; }
    /// The rank's figure without upgrades, which sizes the waves. Only originals have one.
    float DefaultDPS() const { return _defaultDPS; }
    void SetDefaultDPS(float dps) { _defaultDPS = dps; }

    virtual float GetDPS(float /*attackPower*/) const { return 0.0f; }
    virtual float GetDefaultDPS(int /*rank*/) const { return 0.0f; }
    virtual bool NeedsTarget() const { return false; }

    /// At each change of the cube's rank.
    virtual void Initialize(CubeUnit& cube);
    /// Does nothing while the cooldown runs.
    void Execute(battle::BattleActor& source, battle::BattleActor* target);

    static void Describe(engine::TypeBuilder<CubeAbility>& type);

protected:
    /// Says whether it took effect, which starts the cooldown.
    virtual bool TakeEffect(battle::BattleActor& source, battle::BattleActor* target) = 0;

    CubeUnit& Cube() const;
    int UpgradeLevel() const;

private:
    float _cooldown = 0.0f;  // seconds
    engine::Ref<engine::Sprite> _icon;

    engine::Ref<CubeUnit> _cube;
    float _latestExecutionEndTime = -engine::Infinity;
    float _dps = 0.0f;
    float _defaultDPS = 0.0f;
};

}  // namespace game
