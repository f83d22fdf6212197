#pragma once

#include "battle/projectiles/projectile_base.h"

namespace battle {

/// Says how one projectile original is fired. It is the only way in which projectiles enter the battle.
///
/// Whatever fires holds it in a std::shared_ptr, as a described field. Shared hit counters belong to the record, so
/// each spawn clears them, also under the copies of an earlier spawn that still fly.
class ProjectileGroup {
public:
    enum class SharedHitCountType {
        Individual = 0,
        PerCharacterAreaHitSlot = 1,  ///< The n-th volumes of all copies share a counter.
        PerProjectileGroup = 2,       ///< All volumes of all copies share one.
    };

    /// Collects the copies of a spawn, which may come later than the call; refused ones too.
    using SpawnList = std::shared_ptr<std::vector<engine::Ref<ProjectileBase>>>;

    engine::Ref<ProjectileBase> Projectile;
    int Count = 1;

    /// The nominal seconds from the call to the last copy. The real wait counts the base delay more often.
    float SpawnDuration() const;
    /// Adds `Count` free copies to the pool, at every call.
    void Preload();

    /// Fires the copies at a character, or without one at the point. They leave inside the call, unless the original
    /// has a start delay: then the handle names the routine that fires them, which outlives the source and the record.
    /// `ignoredCharacter` counts as hit already.
    engine::RoutineHandle Spawn(BattleActor* source, const HitInfo& hitInfo, BattleActor* targetCharacter,
                                engine::Vector3 targetPosition, ProjectileBase* parent = nullptr,
                                BattleActor* ignoredCharacter = nullptr, const SpawnList& projectiles = {});

    /// Fires each group in turn.
    static void Spawn(std::span<const std::shared_ptr<ProjectileGroup>> projectileGroups, BattleActor* source,
                      const HitInfo& hitInfo, BattleActor* targetCharacter, engine::Vector3 targetPosition,
                      ProjectileBase* parent = nullptr, BattleActor* ignoredCharacter = nullptr,
                      const SpawnList& projectiles = {});

    static void Describe(engine::TypeBuilder<ProjectileGroup>& type);

private:
    struct Volley;

    void InitGroupHits();
    void ResetGroupHits(BattleActor* ignoredCharacter);
    void SpawnCopy(const Volley& volley, int index) const;
    static engine::Routine SpawnOverTime(ProjectileGroup group, Volley volley);

    SharedHitCountType _sharedHitCount = SharedHitCountType::Individual;
    bool _isInterruptable = true;  // a spawn over time stops when its source dies or is interrupted
    std::vector<std::shared_ptr<GroupHit>> _groupHits;
};

ENUM_NAMES(ProjectileGroup::SharedHitCountType, Individual, PerCharacterAreaHitSlot, PerProjectileGroup)

}  // namespace battle
