/*
 * Times the building of a navigation map from a fixed field of walls, and a whole frame with 200
 * walkers crossing that field. MakeField lays out the same kind of map for both. Each benchmark
 * creates its sandbox, with the library registered, before it makes the map, and leaves that setup
 * out of the timed loop.
 */
#include "engine/math/random.h"
#include "library/register.h"
#include "support/library/nav_map.h"
#include "support/sandbox.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

/// 30 x 60, with 40 obstacles between two clear ends.
support::NavMap MakeField()
{
    support::NavMap map(30.0f, 60.0f);
    RandomGenerator random(1);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Columns give x from -10 to 10 and rows z from -17.5 to 17.5, each shifted by at most
            // 1, so both ends stay clear of walls.
            const Vector2 place = Vector2(column - 2.0f, row - 3.5f) * 5.0f + random.InsideUnitCircle();
            map.AddWall(place.x, place.y, 1.5f, 1.5f)
                .GetTransform()
                .SetEulerAngles({0.0f, random.Range(0.0f, 90.0f), 0.0f});
        }
    }
    return map;
}

void Build(benchmark::State& state)
{
    support::Sandbox sandbox(library::RegisterLibrary);
    const support::NavMap map = MakeField();
    for (auto _ : state)
        map.Build();
}

/// They pass through each other, and turn round at each end, so that every frame has 200 on their way.
void Walkers(benchmark::State& state)
{
    support::Sandbox sandbox(library::RegisterLibrary);
    MakeField().Build();
    std::vector<Ref<library::Navigator>> walkers;
    for (int i = 0; i < 200; ++i) {
        // Rows of 25, one unit apart: walker 30 is in row 1, column 5, and starts at (-7, 0, -22).
        const int row = i / 25, column = i % 25;
        const Vector3 start(static_cast<float>(column) - 12.0f, 0.0f, -21.0f - static_cast<float>(row));
        walkers.emplace_back(support::NavMap::AddWalker(start, "CharacterPhysic.PassCharacter"));
    }

    const auto step = [&] {
        for (const Ref<library::Navigator>& walker : walkers) {
            // Only a walker that has stopped gets a new target, its own position mirrored through
            // the origin: from (-12, 0, -21) it heads for (12, 0, 21).
            if (!walker->IsUpdatingMove())
                walker->MoveTo(-walker->PositionCenter(), true);
        }
        sandbox.Step();
    };
    // Untimed frames, so that the first MoveTo of all 200 walkers at once isn't measured.
    for (int frame = 0; frame < 60; ++frame)
        step();
    for (auto _ : state)
        step();
}

BENCHMARK(Build)->Name("Navigation/Build")->Unit(benchmark::kMillisecond);
BENCHMARK(Walkers)->Name("Frame/Walkers")->Unit(benchmark::kMillisecond);

}  // namespace
