/*
 * Places rows of pooled copies around a summoner and takes them away again. Applying the effect
 * starts a State, which walks the batches from front to back, lays out each row by its model's
 * radius and has Summon spawn and adjust the copies. Unless the effect is instant, State remembers
 * the copies with their spawn times, and Stop uses that list to unsummon those still in the same
 * life. A further application stops the old summons and starts new ones in the same state.
 */
#include "battle/effects/summon_effect.h"

#include "battle/ai/battle_actor_ai.h"
#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/battle_host.h"
#include "battle/effects/unsummon_effect.h"
#include "battle/fx/hit_fx.h"
#include "engine/data/type_builder.h"
#include "library/navigation/navigation.h"
#include "library/navigation/navigator.h"
#include "library/pooling/pool.h"

#include <algorithm>

namespace battle {

using namespace engine;

namespace {

// Spawning, spacing and FrontEdge all choose the model here, so rows are measured on the same
// actor that is copied.
BattleActor& ModelOf(const SummonEffect::SpawnBatch& batch, BattleActor& summoner)
{
    return batch.BattleActor ? *batch.BattleActor : summoner;
}

// The batch's own passives are added last and so survive RemoveEffects: a model with two passives,
// RemoveEffects and one added effect leaves the copy with that one alone.
void SetPassives(BattleActorStats& stats, const BattleActor& model, const SummonEffect::SpawnBatch& batch)
{
    // A reused copy still has those of its last summoning.
    stats.Passives = model.Stats().Passives;
    if (batch.RemoveEffects)
        stats.Passives.clear();
    for (const EffectInfo& added : batch.AddedEffects)
        stats.Passives.emplace_back(added);
}

void TakeFromPlayer(BattleActor& copy)
{
    if (BattleHost* host = BattleHost::Current())
        host->RemovePlayerInput(copy.GetObject());
    // A brain that came with the original saw the player's team, and is already on its way out.
    copy.GetObject().AddComponent<BattleActorAI>();
}

BattleActor& Summon(const SummonEffect::SpawnBatch& batch, BattleActor& summoner, Vector3 position, Quaternion rotation)
{
    BattleActor& model = ModelOf(batch, summoner);
    library::Pool& pool = library::Pool::Instance();
    BattleActor& copy = pool.Spawn(model, position, rotation);

    BattleActorStats& stats = copy.Stats();
    // Read before the next line overwrites the team: it tells whether the copy came from the pool
    // as a player and still has to lose its input.
    const bool wasPlayer = stats.Team == BattleActorTeam::Player;
    stats.Team = BattleActor::IsPlayer(&summoner) ? BattleActorTeam::Ally : summoner.Stats().Team;
    stats.Rank = GameCharacterRank::Summon;
    // Deliberately a share of the base maximum, and not of the actual one.
    if (!batch.BattleActor)
        copy.NextSpawnHealthPercent =
            static_cast<float>(summoner.HP()) / static_cast<float>(summoner.Stats().MaxHPBase);

    if (batch.FX)
        pool.Spawn(*batch.FX).StartFX(copy, &summoner);
    if (batch.RemoveAbilities)
        stats.ClearActions(false);
    SetPassives(stats, model, batch);
    if (wasPlayer)
        TakeFromPlayer(copy);
    return copy;
}

}  // namespace

/// The summons of the latest application.
class SummonEffect::State final : public EffectState {
public:
    void Start(SummonEffect& effect, BattleActor& summoner);
    void Stop();

private:
    struct Summoned {
        Ref<BattleActor> Actor;
        float SpawnTime;  ///< Tells this life from a later one of the same copy.
    };

    Ref<SummonEffect> _effect;
    std::vector<Summoned> _gameCharacters;
};

void SummonEffect::State::Start(SummonEffect& effect, BattleActor& summoner)
{
    _effect = effect;
    const library::Navigation& navigation = library::Navigation::Instance();
    const library::Navigator& navigator = summoner.GetNavigator();
    const Quaternion rotation = navigator.Rotation();
    const Vector3 forward = navigator.GetDirection();
    const Vector3 side = FromEuler(0.0f, 90.0f, 0.0f) * forward;

    Vector3 center = navigator.PositionCenter() + effect.FrontEdge(summoner) * forward;
    // On the summoner, the first row stands on its centre itself.
    bool isCentred = effect._spawnPosition == SpawnPositionType::OnTarget;
    for (const SpawnBatch& batch : effect._spawnBatches) {
        const BattleActor& model = ModelOf(batch, summoner);
        const float radius = model.Stats().Radius;
        // One radius leads from a row's front edge to its middle, and the step after the inner
        // loop covers the other; only a centred first row skips this one. In front of a summoner
        // of radius 1, two rows of radius 0.5 start from 3, stand at 2.5 and 1.5, and end at 1,
        // the summoner's own edge.
        if (!std::exchange(isCentred, false))
            center -= radius * forward;
        for (int i = 0; i < batch.Count; ++i) {
            // Neighbours stand one diameter apart, centred on the facing: three copies of radius
            // 0.5 get the offsets -1, 0 and 1.
            const float offset = radius * 2.0f * static_cast<float>(i) - radius * static_cast<float>(batch.Count - 1);
            const Vector3 position = navigation.SamplePosition(center + offset * side, model.GetNavigator());
            BattleActor& copy = Summon(batch, summoner, position, rotation);
            // Instant summons are not recorded, so Stop leaves them standing.
            if (!effect.IsInstant())
                _gameCharacters.push_back({copy, copy.SpawnTime()});
        }
        center -= radius * forward;
    }
}

void SummonEffect::State::Stop()
{
    // The list is emptied before the loop, so nothing that the unsummoning sets off can change
    // what is being walked.
    for (const auto& [actor, spawnTime] : std::exchange(_gameCharacters, {})) {
        if (!actor || actor->SpawnTime() != spawnTime)
            continue;
        // A living copy leaves through the unsummon effect, one still spawning goes at once, and
        // one in any other state is left alone.
        if (actor->IsAlive())
            actor->Effects().Add(*_effect->_unsummonEffect, nullptr);
        else if (actor->State() == BattleActorState::Spawning)
            actor->ForceUnspawn();
    }
}

SummonEffect::SummonEffect() = default;
SummonEffect::~SummonEffect() = default;

void SummonEffect::SpawnBatch::Describe(TypeBuilder<SpawnBatch>& type)
{
    type.Field("BattleActor", &SpawnBatch::BattleActor);
    type.Field("Count", &SpawnBatch::Count);
    type.Field("RemoveAbilities", &SpawnBatch::RemoveAbilities);
    type.Field("RemoveEffects", &SpawnBatch::RemoveEffects);
    type.Field("AddedEffects", &SpawnBatch::AddedEffects);
    type.Field("FX", &SpawnBatch::FX);
}

void SummonEffect::Describe(TypeBuilder<SummonEffect>& type)
{
    type.Base<GenericEffect>();
    type.Field("_duration", &SummonEffect::_duration);
    type.Field("_spawnPosition", &SummonEffect::_spawnPosition);
    type.Field("_spawnBatches", &SummonEffect::_spawnBatches);
    type.Field("_unsummonEffect", &SummonEffect::_unsummonEffect);
}

void SummonEffect::OnLoad()
{
    // Stop dereferences the unsummon effect without a check and relies on this one: only an effect
    // that is not instant records summons.
    if (!IsInstant() && !_unsummonEffect)
        Fail("The summon effect '{}' has a _duration, and so needs an _unsummonEffect", Name());
}

float SummonEffect::FrontEdge(BattleActor& summoner) const
{
    if (_spawnPosition == SpawnPositionType::Behind)
        return -summoner.Stats().Radius;
    if (_spawnPosition == SpawnPositionType::OnTarget)
        return 0.0f;

    float distance = summoner.Stats().Radius;
    // A row takes up its full depth even with a Count of 0, just as it does in Start.
    for (const SpawnBatch& batch : _spawnBatches)
        distance += 2.0f * ModelOf(batch, summoner).Stats().Radius;
    return distance;
}

float SummonEffect::GetActualDuration(BattleActor&, BattleActor*, EffectState*, float)
{
    return std::max(_duration, 0.0f);
}

EffectState* SummonEffect::OnApplyEffect(BattleActor& target, BattleActor*, EffectState* state, float, Vector3, Vector3,
                                         bool isStart)
{
    if (isStart)
        return _statePool.Start(*this, target);

    State& summons = EffectState::Cast<State>(state);
    summons.Stop();
    summons.Start(*this, target);
    return state;
}

EffectState* SummonEffect::OnCancelEffect(BattleActor&, EffectState* state, float, bool isEnd)
{
    return _statePool.Cancel(state, isEnd);
}

}  // namespace battle
