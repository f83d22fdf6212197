#pragma once

#include "battle/effects/effect_state_pool.h"
#include "battle/effects/generic_effect.h"
#include "battle/stats_modifiers.h"

namespace battle {

/// Pushes or pulls its carrier through its navigator, and can lift its body along an arc. It ends with the travel.
///
/// Distance, speed and height each run from a value at intensity 0 to one at intensity 1, and on beyond it.
class ControlEffect final : public GenericEffect {
public:
    /// The collider kinds go by the origin and direction of the application, the others by where the applier stood.
    enum class DirectionType { ColliderPush = 0, ColliderPull = 1, SourcePush = 2, SourcePull = 3 };

    ControlEffect();
    ~ControlEffect() override;

    float Intensity() const override { return _useIntensity ? -1.0f : 1.0f; }
    /// Neither the effect's own nor open to the EffectInfo.
    float Duration() const override { return engine::NaN; }
    int LiveStateCount() const override { return _statePool.TakenCount(); }

    // The getters give the value at intensity 1; the setters fix it for every intensity.
    float Distance() const { return _distanceMaxForce; }
    void SetDistance(float distance) { _distanceMinForce = _distanceMaxForce = distance; }
    float Speed() const { return _speedMaxForce; }
    void SetSpeed(float speed) { _speedMinForce = _speedMaxForce = speed; }
    float MaxHeight() const { return _maxHeightMaxForce; }
    void SetMaxHeight(float height) { _maxHeightMinForce = _maxHeightMaxForce = height; }

    float ActualDuration() const { return Distance() / Speed(); }
    float DurationMinForce() const { return _distanceMinForce / _speedMinForce; }
    float DurationMaxForce() const { return _distanceMaxForce / _speedMaxForce; }

    /// From 0 to 1.
    float DistanceToIntensity(float distance) const;
    /// From -1 to 1.
    float SpeedToForce(float speed) const;
    /// Turns such a force into an intensity.
    static float NormalizeForce(float force);

    float GetActualIntensity(BattleActor& target, BattleActor* source, int damage, float intensity) override;
    float GetActualDuration(BattleActor& target, BattleActor* source, EffectState* state, float duration) override;
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;
    EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd) override;

    static void Describe(engine::TypeBuilder<ControlEffect>& type);

private:
    class State;

    bool IsPull() const { return _direction == DirectionType::ColliderPull || _direction == DirectionType::SourcePull; }
    bool IsFromSource() const
    {
        return _direction == DirectionType::SourcePush || _direction == DirectionType::SourcePull;
    }

    MatchingEffectTags _forbiddenEffectTags;
    bool _useIntensity = true;
    bool _intensityWeakenedByTargetSize = false;
    DirectionType _direction = DirectionType::ColliderPush;
    float _distanceMinForce = 0.0f;
    float _distanceMaxForce = 0.0f;
    float _speedMinForce = 0.0f;  // units a second
    float _speedMaxForce = 0.0f;
    float _maxHeightMinForce = 0.0f;
    float _maxHeightMaxForce = 0.0f;
    StatsModifiers _statsModifiers;  // held once for the life of the stack

    EffectStatePool<State> _statePool;
};

ENUM_NAMES(ControlEffect::DirectionType, ColliderPush, ColliderPull, SourcePush, SourcePull)

}  // namespace battle
