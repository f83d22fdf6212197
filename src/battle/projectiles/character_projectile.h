#pragma once

#include "battle/projectiles/generic_projectile.h"

namespace battle {

/// Rides along with a character for a set time, or until its source dies.
///
/// Spawned at SourceCenter or SourceFront it keeps its pose relative to its parent projectile or its source. Any other
/// spawn position, SourceBack too, puts it on the target character; without one it stays where it is.
class CharacterProjectile final : public GenericProjectile {
public:
    /// In seconds.
    float Duration = 5.0f;
    /// Ends the ride once the source no longer executes or recovers from an action.
    bool InterruptedByAbilityEnd = false;

    engine::Vector3 TargetFXPosition() const override;

    static void Describe(engine::TypeBuilder<CharacterProjectile>& type);

protected:
    bool OnInitialize() override;
    engine::Routine MoveCoroutine() override;

    void OnDisable() override;

private:
    bool RidesOnTarget() const { return SpawnPosition() >= SpawnPositionType::TargetDistance; }
    void Follow();
    void EndWithAbility();
    void StopWatchingSource();

    // The launch pose, as the parent sees it.
    engine::Vector3 _initialLocalPosition = engine::Vectors::Zero;
    engine::Vector3 _initialLocalForward = engine::Vectors::Forward;
    engine::Ref<BattleActor> _watchedSource;  // kept apart, as a normal end clears Source
};

}  // namespace battle
