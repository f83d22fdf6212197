#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace battle {

class BattleActor;
class CharacterAreaHit;
class ProjectileBase;
class ProjectileGroup;

/// Makes the projectile on its object fire further groups as it starts, hits or ends. The children carry its source
/// and hit record, and start from where it is.
class ProjectileSpawner final : public engine::Component {
public:
    /// What the children aim at.
    enum class TargetType {
        SpawnPosition = 0,
        SpawnFront = 1,  ///< One unit ahead.
        ParentTarget = 2,
        Source = 3,
    };

    static void Describe(engine::TypeBuilder<ProjectileSpawner>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void CharacterAreaHitPostCharacterHit(CharacterAreaHit& sender, BattleActor& character);
    void ParentProjectileEnd(ProjectileBase& projectile, bool premature);
    void SpawnProjectile(BattleActor* hitCharacter);

    std::vector<std::shared_ptr<ProjectileGroup>> _projectileGroups;
    TargetType _target = TargetType::SpawnPosition;
    bool _spawnOnStart = false;
    bool _spawnOnEndPremature = false;
    bool _spawnOnEndNotPremature = false;
    bool _spawnOnHit = false;                     // of the first damage volume
    bool _hitCharacterIsAddedToGroupHit = false;  // the children count that character as hit already

    engine::Ref<ProjectileBase> _parentProjectile;
};

ENUM_NAMES(ProjectileSpawner::TargetType, SpawnPosition, SpawnFront, ParentTarget, Source)

}  // namespace battle
