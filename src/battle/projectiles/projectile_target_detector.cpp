/*
 * Finds a target for a projectile in flight and hands it over. From _searchTime on, late frames
 * search the nearby enemies, rank those that pass the filters and give the best one to SetTarget.
 * That method is where _target and its event subscriptions change, and it parks _searchTime at
 * Infinity so that no search runs during a hold. While a target is held, its StatsChanged and
 * PostKilled events drive the code instead, and lead to a new search or to a fade-out.
 */
#include "battle/projectiles/projectile_target_detector.h"

#include "battle/battle_actor.h"
#include "battle/hits/group_hit.h"
#include "battle/projectiles/nearby_enemies.h"
#include "battle/projectiles/projectile_base.h"
#include "engine/core/time.h"
#include "engine/data/type_builder.h"
#include "library/navigation/navigator.h"
#include "library/utils/vector3_utils.h"

#include <algorithm>

namespace battle {

using namespace engine;
using namespace library;

namespace {

constexpr float RetryDelay = 0.05f;  // seconds

}  // namespace

void ProjectileTargetDetector::Describe(TypeBuilder<ProjectileTargetDetector>& type)
{
    type.Expects<ProjectileBase>();
    type.Field("_delay", &ProjectileTargetDetector::_delay);
    type.Field("_maxDistance", &ProjectileTargetDetector::_maxDistance);
    type.Field("_maxAngle", &ProjectileTargetDetector::_maxAngle);
    type.Field("_prioritizeDirection", &ProjectileTargetDetector::_prioritizeDirection);
    type.Field("_fadeOutIfNoTargetFound", &ProjectileTargetDetector::_fadeOutIfNoTargetFound);
    type.Field("_fadeOutIfTargetCantBeHit", &ProjectileTargetDetector::_fadeOutIfTargetCantBeHit);
    type.Field("_fadeOutIfNoNewTargetFound", &ProjectileTargetDetector::_fadeOutIfNoNewTargetFound);
    type.Field("_spreadTargets", &ProjectileTargetDetector::_spreadTargets);
    type.Field("_hitOnlyTarget", &ProjectileTargetDetector::_hitOnlyTarget);
}

void ProjectileTargetDetector::OnCreate()
{
    _projectile = RequireComponent<ProjectileBase>();
}

void ProjectileTargetDetector::OnEnable()
{
    // Replaces the -Infinity that OnDisable leaves behind, so the delay counts anew at each
    // activation.
    _searchTime = Time::Now() + _delay;
    // If there is no group hit, the pointer stays empty and enemies are ranked by score alone.
    if (_spreadTargets && !_projectile->GroupHits().empty())
        _sharedGroupHit = _projectile->GroupHits().front();
}

void ProjectileTargetDetector::OnDisable()
{
    SetTarget(nullptr);
    _sharedGroupHit.reset();
}

void ProjectileTargetDetector::OnLateFrame()
{
    if (Time::Now() < _searchTime)
        return;

    // The search also comes back here after a target was lost, so _fadeOutIfNoTargetFound can end
    // the flight then as well.
    if (BattleActor* found = GetClosestEnemy())
        SetTarget(found);
    else if (_fadeOutIfNoTargetFound && !_projectile->IsFadingOut())
        _projectile->FadeOut(true);
    else
        _searchTime = Time::Now() + RetryDelay;
}

BattleActor* ProjectileTargetDetector::GetClosestEnemy() const
{
    // A normal fade-out has cleared the source.
    const BattleActor* source = _projectile->Source();
    if (!source)
        return nullptr;

    const Vector3 position = GetTransform().Position();
    const Vector3 facing = GetTransform().Forward();
    BattleActor* best = nullptr;
    // Pairs compare the times chosen first and the score second: (0, 9.0) beats (1, 1.0), so an
    // unclaimed enemy wins over a nearer claimed one. On a tie the first one found stays.
    std::pair bestRank{std::numeric_limits<int>::max(), Infinity};
    for (BattleActor* enemy : NearbyEnemies(*source, position, _maxDistance)) {
        const Vector3 center = enemy->GetNavigator().PositionCenter();
        const float sqrDistance = Vector3Utils::SqrDistanceXZ(position, center);
        // The distance ignores height, but the angle does not.
        const float angle = Angle(facing, center - position);
        if (!CanTarget(*enemy) || angle >= _maxAngle || sqrDistance >= _maxDistance * _maxDistance)
            continue;

        const int timesChosen = _sharedGroupHit ? _sharedGroupHit->GetTargetedCharacterCount(*enemy) : 0;
        const std::pair rank{timesChosen, Score(sqrDistance, angle)};
        if (rank < bestRank) {
            best = enemy;
            bestRank = rank;
        }
    }
    return best;
}

// Also decides whether a held target is kept. Distance and angle are tested in the search alone,
// so a held enemy may leave the cone.
bool ProjectileTargetDetector::CanTarget(BattleActor& actor) const
{
    return IsWorthAimingAt(actor) && actor.Detection().IsDetectedByEnemies() && !_projectile->HasReachedMaxHitOn(actor);
}

/// Lower is better.
float ProjectileTargetDetector::Score(float sqrDistance, float angle) const
{
    if (_prioritizeDirection <= 0.0f)
        return sqrDistance;
    // At a priority of 0.5, an enemy 45 degrees off gets the factor 1 - 0.5 * 0.5 = 0.75, so a
    // squared distance of 16 counts as 12. From 90 degrees on the factor is 1.
    return sqrDistance * (1.0f - _prioritizeDirection * std::max(0.0f, 1.0f - angle / 90.0f));
}

void ProjectileTargetDetector::SetTarget(BattleActor* target)
{
    if (_target) {
        _target->StatsChanged.Remove(*this, &ProjectileTargetDetector::TargetStatsChanged);
        _target->PostKilled.Remove(*this, &ProjectileTargetDetector::TargetPostKilled);
    }
    _target = target;
    // -Infinity makes the next late frame search at once, without the delay.
    _searchTime = target ? Infinity : -Infinity;
    // The projectile keeps its last target until there is a new one.
    if (!target)
        return;

    target->StatsChanged.Add(*this, &ProjectileTargetDetector::TargetStatsChanged);
    target->PostKilled.Add(*this, &ProjectileTargetDetector::TargetPostKilled);
    _projectile->UpdateTarget(target, Vectors::Zero);
    if (_sharedGroupHit)
        _sharedGroupHit->AddTargetedCharacter(*target);
    if (_hitOnlyTarget)
        _projectile->SetUniqueTarget();
}

/// Lets go of a held target that can no longer be hit, and then retargets or ends the flight, as set.
void ProjectileTargetDetector::TargetStatsChanged(BattleActor& /*sender*/)
{
    if (!_target || CanTarget(*_target))
        return;
    // The target stays held here, so _searchTime remains Infinity and no new search starts during
    // the fade-out.
    if (_fadeOutIfTargetCantBeHit) {
        _projectile->FadeOut(true);
        return;
    }

    // The lost target cannot be chosen again, since it has just failed the CanTarget test that the
    // search applies too.
    SetTarget(GetClosestEnemy());
    if (!_target && _fadeOutIfNoNewTargetFound)
        _projectile->FadeOut(true);
}

void ProjectileTargetDetector::TargetPostKilled(BattleActor& sender, Vector3 /*damagePosition*/,
                                                BattleActor* /*killer*/)
{
    TargetStatsChanged(sender);
}

}  // namespace battle
