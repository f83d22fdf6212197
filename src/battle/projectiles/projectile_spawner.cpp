/*
 * Fires groups of child projectiles at moments in the flight of the projectile on the same object.
 * Creation subscribes to the hit and end events that the settings ask for and fills the pool;
 * enabling, a hit or the end then lead to one common method. That method works out the aim from
 * the parent's present state and passes the parent's source and hit record on to the groups. It
 * depends on the parent still having a source, so it has to run before a normal end takes that
 * away.
 */
#include "battle/projectiles/projectile_spawner.h"

#include "battle/battle_actor.h"
#include "battle/hits/character_area_hit.h"
#include "battle/projectiles/projectile_group.h"
#include "engine/data/type_builder.h"

namespace battle {

using namespace engine;

void ProjectileSpawner::Describe(TypeBuilder<ProjectileSpawner>& type)
{
    type.Expects<ProjectileBase>();
    type.Field("_projectileGroups", &ProjectileSpawner::_projectileGroups);
    type.Field("_target", &ProjectileSpawner::_target);
    type.Field("_spawnOnStart", &ProjectileSpawner::_spawnOnStart);
    type.Field("_spawnOnEndPremature", &ProjectileSpawner::_spawnOnEndPremature);
    type.Field("_spawnOnEndNotPremature", &ProjectileSpawner::_spawnOnEndNotPremature);
    type.Field("_spawnOnHit", &ProjectileSpawner::_spawnOnHit);
    type.Field("_hitCharacterIsAddedToGroupHit", &ProjectileSpawner::_hitCharacterIsAddedToGroupHit);
}

void ProjectileSpawner::OnCreate()
{
    ProjectileBase& parent = RequireComponent<ProjectileBase>();
    _parentProjectile = parent;
    if (_spawnOnHit)
        parent.GetCharacterAreaHit().PostCharacterHit.Add(*this, &ProjectileSpawner::CharacterAreaHitPostCharacterHit);
    if (_spawnOnEndPremature || _spawnOnEndNotPremature)
        parent.End.Add(*this, &ProjectileSpawner::ParentProjectileEnd);

    // Runs for each copy of the parent that is created, and each adds its own share to the pool: 5
    // parents with a group of 3 make 15 free children.
    for (const std::shared_ptr<ProjectileGroup>& group : _projectileGroups) {
        if (!group)
            Fail("The spawner on \"{}\" has an empty entry among its groups", Name());
        group->Preload();
    }
}

void ProjectileSpawner::OnEnable()
{
    // Fires on activation, ahead of the parent's pre-projectile phase and movement. There is no
    // hit character yet, so nobody is marked as hit.
    if (_spawnOnStart)
        SpawnProjectile(nullptr);
}

void ProjectileSpawner::OnDestroy()
{
    if (!_parentProjectile)
        return;
    // Removes whatever was added, so it needs no look at the settings that decided the
    // subscriptions.
    _parentProjectile->GetCharacterAreaHit().PostCharacterHit.RemoveAll(*this);
    _parentProjectile->End.RemoveAll(*this);
}

void ProjectileSpawner::CharacterAreaHitPostCharacterHit(CharacterAreaHit& /*sender*/, BattleActor& character)
{
    SpawnProjectile(&character);
}

void ProjectileSpawner::ParentProjectileEnd(ProjectileBase& /*projectile*/, bool premature)
{
    // Each kind of end has its own switch: a premature end with only `_spawnOnEndNotPremature` set
    // fires nothing.
    if (premature ? _spawnOnEndPremature : _spawnOnEndNotPremature)
        SpawnProjectile(nullptr);
}

void ProjectileSpawner::SpawnProjectile(BattleActor* hitCharacter)
{
    ProjectileBase& parent = *_parentProjectile;
    // The pool is only making this copy, or the source is gone: such children would neither fly nor return.
    BattleActor* source = parent.Source();
    if (!source)
        return;

    // Without a character the groups aim at the point, which starts as the spawner's own position
    // and is what SpawnPosition uses unchanged.
    BattleActor* targetCharacter = nullptr;
    Vector3 targetPosition = GetTransform().Position();
    switch (_target) {
    case TargetType::SpawnPosition: break;
    case TargetType::SpawnFront: targetPosition += GetTransform().Forward(); break;
    // Both values are passed on, so children follow the parent's target character if it has one
    // and otherwise fly to its stored point.
    case TargetType::ParentTarget:
        targetCharacter = parent.TargetCharacter();
        targetPosition = parent.TargetPosition();
        break;
    case TargetType::Source:
        targetCharacter = source;
        targetPosition = parent.SourcePosition();
        break;
    }
    // The parent goes along so that the children can take their position and direction from it.
    // The hit character is null for a start or an end, so that setting matters only for hits.
    ProjectileGroup::Spawn(_projectileGroups, source, parent.GetHitInfo(), targetCharacter, targetPosition, &parent,
                           _hitCharacterIsAddedToGroupHit ? hitCharacter : nullptr);
}

}  // namespace battle
