#pragma once

#include "battle/effects/effect_info.h"
#include "battle/effects/effect_state_pool.h"
#include "battle/effects/generic_effect.h"

namespace battle {

class UnsummonEffect;

/// Stands pooled fighters in rows around its carrier, on the carrier's side.
///
/// With a duration, they are unsummoned when the stack ends or is applied again; without one they stay until they die.
class SummonEffect final : public GenericEffect {
public:
    enum class SpawnPositionType { InFront = 0, OnTarget = 1, Behind = 2 };

    /// One row, across the summoner's facing. Each row stands behind the one before it.
    struct SpawnBatch {
        engine::Ref<battle::BattleActor> BattleActor;  ///< None copies the summoner.
        int Count = 0;
        bool RemoveAbilities = false;          ///< A copy deliberately never gets them back.
        bool RemoveEffects = false;            ///< Drops the model's passives.
        std::vector<EffectInfo> AddedEffects;  ///< Carried as passives.
        engine::Ref<HitFX> FX;

        static void Describe(engine::TypeBuilder<SpawnBatch>& type);
    };

    SummonEffect();
    ~SummonEffect() override;

    bool IsInstant() const override { return _duration <= 0.0f; }
    float Duration() const override { return _duration; }
    int LiveStateCount() const override { return _statePool.TakenCount(); }

    float GetActualDuration(BattleActor& target, BattleActor* source, EffectState* state, float duration) override;
    EffectState* OnApplyEffect(BattleActor& target, BattleActor* source, EffectState* state, float deltaIntensity,
                               engine::Vector3 forcePositionOrigin, engine::Vector3 forcePositionDirectionVector,
                               bool isStart) override;
    EffectState* OnCancelEffect(BattleActor& target, EffectState* state, float deltaIntensity, bool isEnd) override;

    void OnLoad() override;

    static void Describe(engine::TypeBuilder<SummonEffect>& type);

private:
    class State;

    /// How far ahead of the summoner the first row begins.
    float FrontEdge(BattleActor& summoner) const;

    float _duration = 0.0f;
    SpawnPositionType _spawnPosition = SpawnPositionType::InFront;
    std::vector<SpawnBatch> _spawnBatches;
    engine::Ref<UnsummonEffect> _unsummonEffect;  // required with a duration

    EffectStatePool<State> _statePool;
};

ENUM_NAMES(SummonEffect::SpawnPositionType, InFront, OnTarget, Behind)

}  // namespace battle
