#pragma once

#include "engine/math/random.h"
#include "engine/scene/component.h"
#include "game/enemy_type.h"

#include <vector>

namespace battle {
class BattleActor;
}

namespace game {

/// One level of a map, from its start screen through its waves to the reward. Only the current level is active.
///
/// A wave is composed as it starts: the grid's expected damage a second is a budget that buys enemies from the level's
/// table. They appear around the level's own position.
class GameLevel final : public engine::Component {
public:
    /// A row of the table that waves are drawn from.
    struct WaveActors {
        /// The first row has one chance more than its weight and the last one less, so author weights in tens.
        int Weight = 0;
        EnemyType Type = EnemyType::Fast;

        static void Describe(engine::TypeBuilder<WaveActors>& type);
    };

    /// Enemies that join the last wave whatever its budget.
    struct ForcedWaveActors {
        int NumberOfActors = 0;
        engine::Ref<battle::BattleActor> Actor;

        static void Describe(engine::TypeBuilder<ForcedWaveActors>& type);
    };

    /// The walk in which the budget expects an enemy to be killed.
    static constexpr int BaseDistanceFromWall = 10;
    /// Of a map's first level; each further level has one more.
    static constexpr int InitialNumberOfWaves = 2;
    static constexpr float CoinRewardMultiplierAtLastLevel = 2.5f;

    /// From 0 to 1.
    float Progress() const { return _progress; }
    void SetProgress(float progress);
    /// For a victory.
    int CoinReward() const;

    void Play();
    /// Acts once in a play.
    void End(bool isVictory);

    static void Describe(engine::TypeBuilder<GameLevel>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Originals = std::vector<engine::Ref<battle::BattleActor>>;

    void RewardVictory();
    void RewardDefeat();
    void ClearBattlefield();

    void Initialize();
    void SpawnWave();
    Originals ComposeWave(bool isLast);
    EnemyType DrawEnemyType();
    void AddRankedEnemies(EnemyType type, int count, Originals& wave);
    engine::Routine SpawnBattleActors(Originals actors);
    void SpawnBattleActor(const battle::BattleActor& actor);
    void BattleActorUnregistered(battle::BattleActor& actor);
    void DeclareVictory();
    void EndWave();

    int _initialEnergy = 0;
    engine::Vector2 _size{};  // of the spawn area, along x and z
    std::vector<WaveActors> _waveActors;
    std::vector<ForcedWaveActors> _forcedWaveActors;
    engine::Ref<engine::Transform> _actorsParent;
    // For trying things out: the level restarts in place of ending, or never ends.
    bool _isLooping = false;
    bool _isEndBlocked = false;

    bool _wavePlayed = false;  // the waves of this play are prepared
    int _numberOfWaves = 0;
    int _currentWave = -1;  // -1 between plays
    int _currentWaveTotalBattleActors = 0;
    int _currentWaveBattleActorLeft = 0;  // with those that are still to appear
    int _randomActorValueMax = 0;
    engine::RandomGenerator _random;
    engine::RoutineHandle _spawnBattleActorsCoroutine;
    std::vector<engine::Ref<engine::SceneObject>> _enemyCopies;
    float _progress = 0.0f;
};

}  // namespace game
