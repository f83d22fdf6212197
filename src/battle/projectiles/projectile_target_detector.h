#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace battle {

class BattleActor;
class GroupHit;
class ProjectileBase;

/// Lets the projectile on its object pick its own target: the closest enemy in its search cone. It searches after a
/// delay and until it finds one, and then holds that enemy for as long as it can be hit.
class ProjectileTargetDetector final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ProjectileTargetDetector>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    BattleActor* GetClosestEnemy() const;
    bool CanTarget(BattleActor& actor) const;
    float Score(float sqrDistance, float angle) const;
    void SetTarget(BattleActor* target);
    void TargetStatsChanged(BattleActor& sender);
    void TargetPostKilled(BattleActor& sender, engine::Vector3 damagePosition, BattleActor* killer);

    float _delay = 1.0f;  // seconds until the first search
    float _maxDistance = 4.0f;
    float _maxAngle = 360.0f;           // degrees to either side
    float _prioritizeDirection = 0.0f;  // at 1, an enemy straight ahead wins at any distance
    bool _fadeOutIfNoTargetFound = false;
    bool _fadeOutIfTargetCantBeHit = false;
    bool _fadeOutIfNoNewTargetFound = false;
    bool _spreadTargets = false;  // prefers the enemy that the fewest of those sharing its hit counter have chosen
    bool _hitOnlyTarget = false;

    engine::Ref<ProjectileBase> _projectile;
    std::shared_ptr<GroupHit> _sharedGroupHit;
    engine::Ref<BattleActor> _target;
    float _searchTime = engine::Infinity;  // the game time from which a search is due
};

}  // namespace battle
