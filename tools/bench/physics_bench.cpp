/*
 * Times one physics step over a grid of 1,000 trigger spheres, each with a capsule that is moved a
 * little before every step. Triggers and movers share the index of their grid place, so a mover
 * stays beside its own trigger.
 */
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "support/sandbox.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

/// One physics step of 1,000 triggers, in each of which a collider circles.
void Overlaps(benchmark::State& state)
{
    constexpr int Count = 1000;
    constexpr int Columns = 32;
    constexpr float Spacing = 6.0f;
    // The integer division picks the row: 33 is column 1, row 1, so (6, 0, 6).
    const auto place = [](int i) { return Vector3(i % Columns, 0, i / Columns) * Spacing; };

    support::Sandbox sandbox;
    std::vector<Ref<Transform>> movers;
    for (int i = 0; i < Count; ++i) {
        auto& trigger = sandbox.Make<SphereCollider>("Trigger");
        trigger.SetTrigger(true);
        trigger.GetTransform().SetPosition(place(i));
        movers.emplace_back(sandbox.Make<CapsuleCollider>("Mover").GetTransform());
        movers.back()->SetPosition(place(i));
    }
    // Settles the new colliders before timing starts.
    sandbox.Step(5, Time::PhysicsStep);

    float angle = 0.0f;
    for (auto _ : state) {
        // About 31 iterations make a full circle, of radius 0.4 against a spacing of 6.
        angle += 0.2f;
        const Vector3 offset = Vector3(std::cos(angle), 0.0f, std::sin(angle)) * 0.4f;
        for (int i = 0; i < Count; ++i)
            movers[i]->SetPosition(place(i) + offset);
        sandbox.Step(1, Time::PhysicsStep);
    }
}
BENCHMARK(Overlaps)->Name("Frame/Overlaps")->Unit(benchmark::kMillisecond);

}  // namespace
