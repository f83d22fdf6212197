#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "engine/core/error.h"
#include "game/game.h"
#include "game/game_resources.h"
#include "game/input/swipe_input.h"
#include "game/level/game_level.h"
#include "game/map/map.h"
#include "game/map/wall.h"
#include "game/ui/game_ui.h"

#include <cmath>
#include <map>

namespace game {

using namespace engine;
using namespace battle;

namespace {

constexpr std::uint32_t SeedPerMap = 254779;
/// The share of the grid's expected damage that a wave is worth.
constexpr float BudgetShare = 0.8f;
/// Far above what any play buys. A save with a huge energy upgrade brings budgets worth millions of enemies.
constexpr int MaxDrawsPerWave = 4096;

// In seconds.
constexpr float MinSpawnInterval = 0.2f;
constexpr float MaxSpawnInterval = 0.8f;
constexpr float VictoryDelay = 1.0f;

/// The damage a second that kills the enemy just as it reaches the wall.
float CostOf(const BattleActor& enemy)
{
    return enemy.Stats().MovementSpeed * static_cast<float>(enemy.MaxHP()) / GameLevel::BaseDistanceFromWall;
}

/// Deliberately, 2, 4 and 8 stay in the lower band: a kind that was drawn several times is never a single enemy.
int HighestRankFor(int count)
{
    return count <= 2 ? 1 : count <= 4 ? 2 : count <= 8 ? 3 : 4;
}

template <class T>
void Shuffle(std::vector<T>& items)
{
    for (int i = 0; i < Count(items); ++i)
        std::swap(At(items, i), At(items, Random::Range(i, Count(items))));
}

Routine WinAfterDelay()
{
    co_await Wait(VictoryDelay);
    if (GameLevel* level = Game::Instance().CurrentGameLevel())
        level->End(true);
}

}  // namespace

void GameLevel::Initialize()
{
    if (_wavePlayed)
        return;

    // Deliberately, every play on a map starts from the same seed.
    const Game& game = Game::Instance();
    _random = RandomGenerator(static_cast<std::int32_t>(static_cast<std::uint32_t>(game.MapIndex()) * SeedPerMap));
    _wavePlayed = true;
    _numberOfWaves = game.LevelsCompleted() + InitialNumberOfWaves;
    _randomActorValueMax = 0;
    for (const WaveActors& row : _waveActors)
        _randomActorValueMax += row.Weight;
    SpawnWave();
}

void GameLevel::SpawnWave()
{
    if (Game::Instance().GetGameState() == GameState::Menu || Battle::Instance().IsPaused())
        return;
    if (_currentWave + 1 >= _numberOfWaves) {
        EndWave();
        DeclareVictory();
        return;
    }

    ++_currentWave;
    Originals wave = ComposeWave(_currentWave + 1 == _numberOfWaves);
    Shuffle(wave);
    _currentWaveTotalBattleActors = Count(wave);
    _currentWaveBattleActorLeft = Count(wave);
    _spawnBattleActorsCoroutine = StartRoutine(SpawnBattleActors(std::move(wave)), Segment::EndOfFrame);
}

GameLevel::Originals GameLevel::ComposeWave(bool isLast)
{
    float budget = Game::Instance().CurrentDefaultDPS() * BudgetShare;
    Originals wave;
    if (isLast) {
        for (const ForcedWaveActors& row : _forcedWaveActors) {
            for (int i = 0; i < row.NumberOfActors; ++i) {
                wave.push_back(row.Actor);
                budget -= CostOf(*row.Actor);
            }
        }
    }

    if (!std::isfinite(budget))
        Fail("The level {} cannot spend a budget of {} on enemies", GetObject().Path(), budget);

    // A wave with nobody in it would never be beaten, so even an empty budget buys one enemy.
    std::map<EnemyType, int> draws;
    for (int drawn = 0; drawn < MaxDrawsPerWave && (budget > 0.0f || (wave.empty() && drawn == 0)); ++drawn) {
        const EnemyType type = DrawEnemyType();
        const float cost = CostOf(GameResources::Instance().GetEnemy(type, 1));
        if (!(cost > 0.0f))
            Fail("The level {} cannot spend its budget on {} enemies that cost {}", GetObject().Path(), NameOf(type),
                 cost);
        budget -= cost;
        ++draws[type];
    }

    for (const auto& [type, count] : draws)
        AddRankedEnemies(type, count, wave);
    return wave;
}

EnemyType GameLevel::DrawEnemyType()
{
    const int draw = _random.Range(0, _randomActorValueMax);
    int sum = 0;
    for (const WaveActors& row : _waveActors) {
        sum += row.Weight;
        if (sum >= draw)
            return row.Type;
    }
    Fail("The level {} has no enemies to draw from", GetObject().Path());
}

// An enemy of rank r stands for 2^(r - 1) of the rank-1 enemies that were drawn.
void GameLevel::AddRankedEnemies(EnemyType type, int count, Originals& wave)
{
    while (count >= 1) {
        const int rank = _random.Range(0, HighestRankFor(count)) + 1;
        wave.emplace_back(GameResources::Instance().GetEnemy(type, rank));
        count -= 1 << (rank - 1);
    }
}

Routine GameLevel::SpawnBattleActors(Originals actors)
{
    for (const Ref<BattleActor>& actor : actors) {
        SpawnBattleActor(*actor);
        co_await Wait(Random::Range(MinSpawnInterval, MaxSpawnInterval));
        if (Battle::Instance().IsPaused())
            co_return;
    }
}

void GameLevel::SpawnBattleActor(const BattleActor& actor)
{
    // Whole offsets without the upper end: the spawn points deliberately lean towards -x and -z.
    const auto drawOffset = [this](float size) {
        const int half = TruncateToInt(0.5f * size);
        return static_cast<float>(_random.Range(-half, half));
    };
    const float x = drawOffset(_size.x);
    const float z = drawOffset(_size.y);

    const Vector3 position = GetTransform().Position() + Vector3(x, 0.0f, z);
    BattleActor& copy = Instantiate(actor, position, FromEuler({0.0f, 180.0f, 0.0f}));
    _enemyCopies.emplace_back(copy.GetObject());
    copy.GetTransform().SetParent(_actorsParent.Get());
    copy.Unregistered.Add(*this, &GameLevel::BattleActorUnregistered);
}

void GameLevel::BattleActorUnregistered(BattleActor& actor)
{
    actor.Unregistered.Remove(*this, &GameLevel::BattleActorUnregistered);
    --_currentWaveBattleActorLeft;

    const float shareLeft =
        static_cast<float>(_currentWaveBattleActorLeft) / static_cast<float>(_currentWaveTotalBattleActors);
    SetProgress((static_cast<float>(_currentWave) + Clamp01(1.0f - shareLeft)) / static_cast<float>(_numberOfWaves));
    if (_currentWaveBattleActorLeft <= 0)
        SpawnWave();
}

void GameLevel::DeclareVictory()
{
    // When the last enemy has taken the wall with it, the wall ends the level.
    if (!Game::Instance().CurrentGameLevel() ||
        Map::RequireCurrent().GetWall().GetBattleActor().State() == BattleActorState::Dying)
        return;

    Battle::Instance().SetIsPaused(true);
    GameUI::Instance().GetSwipeInput().SetEnabled(false);
    StartRoutine(WinAfterDelay());
}

void GameLevel::EndWave()
{
    _wavePlayed = false;
    _currentWaveBattleActorLeft = 0;
    _currentWave = -1;
}

}  // namespace game
