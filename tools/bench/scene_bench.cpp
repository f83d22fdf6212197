/*
 * Times the copying of a 12-object hierarchy without components, and a frame in which 10,000
 * components each move their own transform. The second also counts the allocations made during its
 * timed frames.
 */
#include "engine/core/time.h"
#include "support/allocation_count.h"
#include "support/sandbox.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

void InstantiatePlain(benchmark::State& state)
{
    constexpr int Copies = 1000;
    support::Sandbox sandbox;
    const SceneObject& original = sandbox.Store(R"({"children": {
        "A": {"children": {"1": {}, "2": {}, "3": {}}},
        "B": {"children": {"1": {}, "2": {}, "3": {}}},
        "C": {"children": {"1": {}, "2": {}}}}})");

    for (auto _ : state) {
        for (int i = 0; i < Copies; ++i)
            Instantiate(original);

        state.PauseTiming();
        // The copies weren't kept, so they are found as scene roots. This relies on the stored
        // original not being one of them, as the next iteration copies it again.
        for (const Ref<SceneObject>& root : Scene::Roots())
            Destroy(*root);
        sandbox.Step();
        state.ResumeTiming();
    }
}

class Mover final : public Component {
protected:
    void OnFrame() override
    {
        Transform& transform = GetTransform();
        transform.SetPosition(transform.Position() + Vectors::Forward * Time::Delta());
    }
};

void FrameMovers(benchmark::State& state)
{
    constexpr int Movers = 10'000;
    support::Sandbox sandbox;
    for (int i = 0; i < Movers; ++i)
        sandbox.Make<Mover>();
    // Two frames run first, so that the costs of starting the movers are neither timed nor
    // counted.
    sandbox.Step(2);

    std::int64_t allocations = 0;
    for (auto _ : state)
        allocations += support::CountAllocations([&] { sandbox.Step(); });
    // A total over all iterations, not an average: 2 allocations a frame over 50 iterations show
    // as 100.
    state.counters["allocations"] = static_cast<double>(allocations);
}

BENCHMARK(InstantiatePlain)->Name("Instantiate/Plain")->Unit(benchmark::kMillisecond);
BENCHMARK(FrameMovers)->Name("Frame/Movers")->Unit(benchmark::kMillisecond);

}  // namespace
