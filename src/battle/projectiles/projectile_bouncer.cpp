/*
 * Steers a flying projectile from one enemy to the next. A hit reported by the damage volume leads
 * to a search around the character hit, and the result becomes the new target, whose death is then
 * watched and handled like a hit. The list of characters already visited carries the chain from
 * one search to the next and lasts until the object is disabled. The source is read on enabling,
 * so it must be set on the projectile before activation.
 */
#include "battle/projectiles/projectile_bouncer.h"

#include "battle/battle_actor.h"
#include "battle/hits/character_area_hit.h"
#include "battle/projectiles/directional_projectile.h"
#include "battle/projectiles/nearby_enemies.h"
#include "engine/data/type_builder.h"
#include "library/navigation/navigator.h"

#include <algorithm>

namespace battle {

using namespace engine;

void ProjectileBouncer::Describe(TypeBuilder<ProjectileBouncer>& type)
{
    type.Expects<DirectionalProjectile>();
    type.Field("MaxAngle", &ProjectileBouncer::MaxAngle);
    type.Field("MaxDistance", &ProjectileBouncer::MaxDistance);
    type.Field("MultipleBounceOnSameTarget", &ProjectileBouncer::MultipleBounceOnSameTarget);
    type.Field("FadeOutIfFail", &ProjectileBouncer::FadeOutIfFail);
}

void ProjectileBouncer::OnCreate()
{
    _directionalProjectile = RequireComponent<DirectionalProjectile>();
    _characterAreaHit = RequireComponent<CharacterAreaHit>();
    _characterAreaHit->PostCharacterHit.Add(*this, &ProjectileBouncer::OnPostHit);
    // The search compares cosines, which spares it an angle per enemy: 45 degrees gives about
    // 0.707, and a larger dot product means a smaller turn. Outside the open range the limit stays
    // at minus infinity, which every direction passes.
    if (MaxAngle > 0.0f && MaxAngle < 360.0f)
        _cosMaxAngle = std::cos(MaxAngle * DegreesToRadians);
}

void ProjectileBouncer::OnEnable()
{
    _source = _directionalProjectile->Source();
}

void ProjectileBouncer::OnDisable()
{
    _source.Reset();
    // Goes through SetTarget to unsubscribe from the target, or its later death would steer a copy
    // that is no longer flying.
    SetTarget(nullptr);
    _affectedCharacters.clear();
}

void ProjectileBouncer::OnDestroy()
{
    if (_characterAreaHit)
        _characterAreaHit->PostCharacterHit.Remove(*this, &ProjectileBouncer::OnPostHit);
}

void ProjectileBouncer::OnPostHit(CharacterAreaHit& sender, BattleActor& character)
{
    // A volume that is off no longer steers. This also covers a target that dies after a normal
    // end has disabled the volumes.
    if (!sender.IsEnabled())
        return;

    BattleActor* next = FindNextEnemy(character);
    // Second try with a cleared memory. If only A and B are in reach and both were hit, the search
    // from B finds nobody; after the clearing, the next search notes B again and so returns A,
    // never B itself. The hit counters must be cleared too, or A could still count as hit.
    if (!next && MultipleBounceOnSameTarget) {
        _affectedCharacters.clear();
        _directionalProjectile->ResetGroupHit(&character);
        next = FindNextEnemy(character);
    }

    if (next)
        SetTarget(next);
    else if (FadeOutIfFail)
        sender.SetEnabled(false);
}

void ProjectileBouncer::TargetPostKilled(BattleActor& sender, Vector3 /*damagePosition*/, BattleActor* /*killer*/)
{
    OnPostHit(*_characterAreaHit, sender);
}

/// Notes `character` as hit, and searches around it.
BattleActor* ProjectileBouncer::FindNextEnemy(BattleActor& character)
{
    _affectedCharacters.emplace_back(character);
    if (!_source)
        return nullptr;

    const Vector3 center = character.GetNavigator().PositionCenter();
    const Vector3 heading = GetTransform().Forward();
    BattleActor* best = nullptr;
    // Shrinks with each find, so the nearest enemy wins. With a reach of 4 it starts at 16; an
    // enemy at 3 lowers it to 9, and one at 3.5 (12.25) then fails. At equal distance the later
    // one is taken.
    float bestSqrDistance = MaxDistance * MaxDistance;
    for (BattleActor* enemy : NearbyEnemies(*_source, center, MaxDistance)) {
        if (!IsWorthAimingAt(*enemy) || std::ranges::count(_affectedCharacters, Ref(enemy)) > 0)
            continue;
        const float sqrDistance = enemy->SqrDistanceXZTo(center);
        const Vector3 direction = Normalized(enemy->GetNavigator().PositionCenter() - center);
        if (sqrDistance <= bestSqrDistance && Dot(heading, direction) >= _cosMaxAngle) {
            best = enemy;
            bestSqrDistance = sqrDistance;
        }
    }
    return best;
}

void ProjectileBouncer::SetTarget(BattleActor* value)
{
    // The shot may strike somebody else on its way and choose the same target again. It then keeps
    // its course, and the death handler is not added twice.
    if (value == _target.Get())
        return;
    if (_target)
        _target->PostKilled.Remove(*this, &ProjectileBouncer::TargetPostKilled);
    _target = value;
    if (!value)
        return;

    _directionalProjectile->UpdateInitialPosition(GetTransform().Position(), 0.0f);
    GetTransform().LookAt(value->GetNavigator().PositionCenter());
    _directionalProjectile->UpdateTarget(value, Vectors::Zero);
    value->PostKilled.Add(*this, &ProjectileBouncer::TargetPostKilled);
}

}  // namespace battle
