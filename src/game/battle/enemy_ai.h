#pragma once

#include "game/battle/wave_brain.h"

namespace battle {
class PoolableParticleFX;
}

namespace game {

/// Drives an enemy down its lane, fighting the minions that it sees. At a standing wall it strikes once and is spent;
/// at a fallen one it goes on to the cubes. However it leaves the battle, the player gets its energy.
class EnemyAI final : public WaveBrain {
public:
    static constexpr float SightRange = 7.5f;  // edge to edge
    static constexpr int DamageToWallBoss = 100000;

    int EnergyGain() const { return _energyGain; }

    static void Describe(engine::TypeBuilder<EnemyAI>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override { RunTimer(_invadeGridCoroutine.IsRunning()); }
    void UpdateAI() override;

private:
    void Suicide();
    engine::Routine InvadeGrid();
    void PlayDeathFX(const battle::BattleActor& actor) const;
    void AddEnergy();

    int _energyGain = 0;
    engine::Ref<battle::PoolableParticleFX> _deathFX;  // where it strikes the wall or removes a cube

    engine::Ref<battle::BattleActor> _wallBattleActor;
    engine::Vector3 _initialDirection;  // the point of the wall's line straight ahead of where it appeared
    engine::RoutineHandle _invadeGridCoroutine;
};

}  // namespace game
