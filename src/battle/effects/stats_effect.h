#pragma once

#include "battle/effects/generic_effect.h"
#include "battle/stats_modifiers.h"
#include "library/utils/simple_pool.h"

namespace battle {

/// A set of the teams other than the player's.
enum class CharacterTeam { None = 0, Ally = 2, Enemy = 4, Both = Ally | Enemy };
ENUM_NAMES(CharacterTeam, None, Ally, Enemy, Both)

/// Keeps a bundle of stat modifiers on its carrier, if need be only while the carrier meets some conditions.
///
/// Nothing is derived from the conditions: the last five settings alone decide what is evaluated, and when.
class StatsEffect final : public GenericEffect {
public:
    StatsEffect();
    ~StatsEffect() override;

    bool BeforeHit() const override { return _beforeHit; }
    float Intensity() const override { return _intensity; }
    float MaxIntensity() const override { return _maxIntensity; }
    float Duration() const override { return _duration; }
    int LiveStateCount() const override { return _statePool.TakenCount(); }

    float GetActualIntensity(BattleActor& target, BattleActor* source, int damage, float intensity) override;
    float GetActualDuration(BattleActor& target, BattleActor* source, EffectState* state, float duration) override;
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;
    EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd) override;

    void OnLoad() override;

    static void Describe(engine::TypeBuilder<StatsEffect>& type);

private:
    class State;

    /// Whether a call switches the bundle on or off, flags and all, or only changes the strength of its numbers.
    enum class Change { Switch, Strength };

    void ApplyBundle(BattleActor& target, Change change, float intensity) const;
    void CancelBundle(BattleActor& target, Change change, float intensity) const;
    const StatsModifiers& BundleFor(Change change) const;
    float FactorFor(Change change, float intensity) const;

    bool MeetsConditions(const BattleActor& target) const;
    bool MeetsRangeConditions(const BattleActor& target) const;
    bool IsCountedInRange(const BattleActor& other, const BattleActor& target) const;

    float _intensity = 1.0f;
    float _maxIntensity = engine::Infinity;
    bool _beforeHit = false;
    float _duration = 10.0f;
    bool _canBeResisted = false;  // the target's duration modifiers count
    bool _removedWhenDamaged = false;
    bool _removedWhenDetected = false;
    bool _checkConditionsAfterAddingEffect = false;  // the first evaluation sees the bundle in place
    bool _notMeetingConditionsRemovesEffect = false;

    engine::Vector2 _hpRange{0.0f, 1.0f};  // shares of the maximum, both ends included
    bool _requireNotDetected = false;
    bool _requireFatigue = false;
    bool _requireActiveBarrier = false;
    bool _requireDestroyedBarrier = false;
    bool _requireCasting = false;
    bool _requireNotCasting = false;
    bool _requireMoving = false;
    bool _requireNotMoving = false;
    bool _characterInRange = false;
    bool _characterNotInRange = false;
    float _characterInRangeValue = 3.0f;  // beyond the target's radius
    int _characterInRangeCount = 1;
    CharacterTeam _characterTeam = CharacterTeam::None;  // the player's team always counts
    MatchingEffectTags _requiredEffectTags;
    MatchingEffectTags _forbiddenEffectTags;
    float _meetsConditionsWarmUp = 0.0f;  // seconds for which the conditions must hold before the bundle comes back

    bool _useModifierIntensityFactor = false;
    StatsModifiers _statsModifiers;

    bool _noConditionsRequired = false;  // also switches off the warm-up and the two removal triggers
    bool _noStatsConditionsRequired = false;
    bool _noAbilitiesConditionRequired = false;
    bool _usesCharacterRange = false;
    bool _requireActiveUpdate = false;  // evaluates on the slow beat too, which moving and the range need

    StatsModifiers _modifiersWithoutFlags;
    library::SimplePool<State> _statePool;
};

}  // namespace battle
