#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace battle {

class BattleActor;
class CharacterAreaHit;
class DirectionalProjectile;

/// Chains the directional projectile on its object from enemy to enemy: after each hit it turns the shot to the nearest
/// one that it has not hit yet. When that enemy dies first, it chooses again from there.
class ProjectileBouncer final : public engine::Component {
public:
    /// The sharpest turn, in degrees; 0 or 360 allows any. Read once, at creation.
    float MaxAngle = 45.0f;
    /// From the character hit to the next.
    float MaxDistance = 4.0f;
    /// With nobody new in reach, lets the shot go back to those that it has hit before.
    bool MultipleBounceOnSameTarget = false;
    /// Ends the flight when there is nobody to go to.
    bool FadeOutIfFail = false;

    static void Describe(engine::TypeBuilder<ProjectileBouncer>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPostHit(CharacterAreaHit& sender, BattleActor& character);
    void TargetPostKilled(BattleActor& sender, engine::Vector3 damagePosition, BattleActor* killer);
    BattleActor* FindNextEnemy(BattleActor& character);
    void SetTarget(BattleActor* value);

    engine::Ref<DirectionalProjectile> _directionalProjectile;
    engine::Ref<CharacterAreaHit> _characterAreaHit;
    float _cosMaxAngle = -engine::Infinity;

    engine::Ref<BattleActor> _source;
    engine::Ref<BattleActor> _target;
    std::vector<engine::Ref<BattleActor>> _affectedCharacters;
};

}  // namespace battle
