/*
 * Measures a steady battle, once as whole frames of play and once as drawing alone. Siege sets up
 * the shared scene: Begin starts a level without the menu, fills the board and lets the fight
 * settle, and after it each call of Frame replaces fallen enemies and steps the game once.
 * BattleFrame times those calls for two crowd sizes, while RenderBattle leaves them untimed and
 * times the drawing that follows. Begin has to come before the timed loop, since it loads the
 * scene that Frame relies on.
 */
#include "battle/battle.h"
#include "battle/battle_actor.h"
#include "battle/battle_actor_effects.h"
#include "battle/effects/effect.h"
#include "engine/math/random.h"
#include "engine/platform/window.h"
#include "engine/rendering/graphics.h"
#include "game/game.h"
#include "game/map/map.h"
#include "game/map/wall.h"
#include "game/player_grid.h"
#include "game/register.h"
#include "game/ui/game_ui.h"
#include "game/ui/ui_energy.h"
#include "game/ui/ui_level_start.h"
#include "support/allocation_count.h"
#include "support/sandbox.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace engine;
using battle::Battle;
using battle::BattleActor;

constexpr int TopRank = 8;

/// The shipped first map with a full board, a wall that cannot fall, and a new enemy for each that dies.
class Siege : public support::Sandbox {
public:
    explicit Siege(std::size_t enemyCount) : Sandbox(game::RegisterGame), _enemyCount(enemyCount) {}

    /// Fills the board with these ranks in turn, and runs until the fight is steady and the pools have grown.
    void Begin(const std::vector<int>& ranks)
    {
        // The scene has to be loaded and run for a moment before the instances below are used. The
        // level is then started by hand: state set, start screen hidden, energy shown, battle
        // unpaused.
        Scene::Load("scenes/main.json");
        Run(1.0f);
        game::Game::Instance().SetGameState(game::GameState::Level);
        game::GameUI::Instance().GetUILevelStart().GetObject().SetActive(false);
        game::GameUI::Instance().Energy().GetObject().SetActive(true);
        Battle::Instance().SetIsPaused(false);

        const game::Map& map = game::Map::RequireCurrent();
        // An endless effect on the wall keeps the level from ending in defeat in the middle of a
        // measurement.
        auto& immortality = Store<battle::Effect>(R"({"type": "StatsEffect", "_duration": "Infinity",
            "_noConditionsRequired": true, "_statsModifiers": {"Immortality": true}})");
        map.GetWall().GetBattleActor().Effects().Add(immortality, nullptr);
        // Ranks repeat when there are more cells than ranks: with eight of them, the ninth unit
        // gets the first again. The list must not be empty, as the index is taken modulo its size.
        for (std::size_t i = 0; map.Grid().CanAddUnit(); ++i)
            map.Grid().AddUnit(ranks[i % ranks.size()]);

        // 1200 frames, 20 seconds at 60 frames a second.
        for (int frame = 0; frame < 20 * 60; ++frame)
            Frame();
    }

    /// Says whether the frame was quiet: nobody came or went.
    bool Frame()
    {
        const std::size_t present = Battle::Instance().EnemyCharacters().size();
        // A reference to a destroyed enemy is tested before its HP is read. An enemy at 0 HP is
        // dropped even if its object still exists, so its replacement comes in this same frame.
        std::erase_if(_enemies, [](const Ref<BattleActor>& enemy) { return !enemy || enemy->HP() == 0; });
        // Noted before the refill, which would otherwise always make it true.
        const bool isFull = _enemies.size() == _enemyCount;
        while (_enemies.size() < _enemyCount)
            SpawnEnemy();
        Step();
        // Comparing the battle's own list with its size before the refill also catches actors that
        // join or leave it during the step.
        return isFull && Battle::Instance().EnemyCharacters().size() == present;
    }

    int SpawnedCount() const { return _spawnedCount; }

private:
    void SpawnEnemy()
    {
        constexpr std::array Kinds{"grunt", "quick", "shield", "brute"};
        // The count goes up as it is used, so the kinds take turns: enemies 0 and 4 are both
        // grunts.
        const char* kind = Kinds[_spawnedCount++ % Kinds.size()];
        const auto& original = Assets::Load<BattleActor>(fmt::format("Prefabs/Enemies/{}_4.json", kind));
        const Vector3 position(_random.Range(-3.0f, 3.0f), 0.0f, _random.Range(8.0f, 13.0f));
        _enemies.emplace_back(Instantiate(original, position, FromEuler(0.0f, 180.0f, 0.0f)));
    }

    std::size_t _enemyCount;
    std::vector<Ref<BattleActor>> _enemies;
    // A fixed seed makes the sequence of spawn positions the same in every run.
    RandomGenerator _random{1};
    int _spawnedCount = 0;
};

void BattleFrame(benchmark::State& state)
{
    Siege siege(static_cast<std::size_t>(state.range(0)));
    siege.Begin({TopRank});

    // Spawns during Begin are subtracted, so "deaths" counts just the enemies replaced in the
    // measured frames.
    const int spawnedBefore = siege.SpawnedCount();
    std::int64_t quietFrames = 0;
    std::int64_t quietAllocations = 0;
    for (auto _ : state) {
        bool wasQuiet = false;
        const std::int64_t allocations = support::CountAllocations([&] { wasQuiet = siege.Frame(); });
        quietFrames += wasQuiet;
        // Frames with spawns or deaths allocate for them, so their allocations are left out and
        // the rest shows the cost of the steady fight.
        quietAllocations += wasQuiet ? allocations : 0;
    }
    state.counters["deaths"] = siege.SpawnedCount() - spawnedBefore;
    state.counters["quiet frames"] = static_cast<double>(quietFrames);
    state.counters["their allocations"] = static_cast<double>(quietAllocations);
}

// The number of iterations is fixed, so runs measure the same length of fight. The two arguments
// are the enemy counts that state.range(0) reads.
BENCHMARK(BattleFrame)->Name("Battle")->Arg(200)->Arg(1000)->Iterations(1200)->Unit(benchmark::kMillisecond);

void RenderBattle(benchmark::State& state)
{
    Siege siege(40);
    Window::Open({.Title = "Benchmark", .Offscreen = true});
    // Leaves the drawing to DrawNow, so the frames of Begin and of the untimed step need not draw.
    Graphics::SetDrawsEveryFrame(false);
    // One unit of each rank in turn, so the picture holds cubes of all eight ranks if the board
    // has room.
    siege.Begin({1, 2, 3, 4, 5, 6, 7, TopRank});
    // Warms up after the scene is filled and before the timing starts.
    Graphics::WarmUp();

    int calls = 0;
    int mostCalls = 0;
    double planningSeconds = 0.0;
    for (auto _ : state) {
        // The game's own step is kept out of the time, which leaves the drawing.
        state.PauseTiming();
        siege.Frame();
        state.ResumeTiming();
        Graphics::DrawNow();
        calls += Graphics::Statistics().DrawCalls;
        mostCalls = std::max(mostCalls, Graphics::Statistics().DrawCalls);
        planningSeconds += Graphics::Statistics().PlanningSeconds;
    }
    state.counters["draw calls"] = {static_cast<double>(calls), benchmark::Counter::kAvgIterations};
    state.counters["at most"] = mostCalls;
    state.counters["planning ms"] = {planningSeconds * 1000.0, benchmark::Counter::kAvgIterations};

    // For comparing the picture before and after a change to the drawing.
    if (const char* folder = std::getenv("GRIDHOLD_PICTURES"))
        Graphics::Capture().SavePng(std::filesystem::path(folder) / "render_battle.png");
}

// Goes by the wall clock instead of this thread's processor time, so waiting during a draw counts
// too.
BENCHMARK(RenderBattle)->Name("Render/Battle")->Iterations(120)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
